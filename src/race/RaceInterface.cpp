#include "race/RaceInterface.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "race/MusicManager.h"
#include "race/RaceManager.h"
#include "vehicle/CarManager.h"

void RaceInterface::Start() {
    // A screen without its countdown holds nothing back: whoever built it frees the car.
    if (countdownAnimator) StartSequence(StartRace());
}

float RaceInterface::CountdownLength() const {
    return countdownAnimator ? countdownAnimator->GetCurrentAnimatorStateInfo(0).length : 0;
}

Sequence RaceInterface::StartRace() {
    // Real time throughout, so the countdown runs whatever the time scale.
    countdownAnimator->Play("StartRaceCountdown");
    co_await Wait::Frame();
    co_await Wait::Realtime(0.75f * CountdownLength());
    // The car was held at the start until now.
    if (carManager) carManager->EnableRotation();
    if (musicManager) musicManager->StartPlay();
    co_await Wait::Realtime(0.15f * CountdownLength());
    if (raceCanvasAnimator) raceCanvasAnimator->Play("RaceCanvasShow");
    co_await Wait::Frame();
}

void RaceInterface::ShowRepairButtton() {
    if (repairButton) repairButton->SetActive(true);
}

void RaceInterface::HideRepairButtton() {
    if (repairButton) repairButton->SetActive(false);
}

bool RaceInterface::IsRepairButtonActive() const {
    return repairButton && repairButton->activeSelf();
}

void RaceInterface::SetTotalScore(int score) {
    if (totalDriftScoreText) totalDriftScoreText->SetText(NumberFormat::N0(score));
}

void RaceInterface::SetCargoHealth(int h) {
    if (cargoHealthRace) cargoHealthRace->SetText(std::to_string(h) + "%");
}

void RaceInterface::AnimateCargoHealth(bool high) {
    if (cargoHealthAnimator)
        cargoHealthAnimator->Play(high ? "CargoHealthHighHit" : "CargoHealthLowHit", 0, 0);
}

void RaceInterface::RaceCompleted() {
    completed_ = true;
    if (musicManager) musicManager->SmoothStopMusic();
    if (carManager) carManager->MuteSound();
    if (raceManager) raceManager->PauseControl();
    if (canvasRace) canvasRace->SetActive(false);
    if (canvasRaceComplete) canvasRaceComplete->SetActive(true);
    StartSequence(RaceCompleteSequence());
}

void RaceInterface::RaceFailed() {
    failed_ = true;
    if (raceManager) {
        raceManager->PauseControl();
        raceManager->ResetCurrentDriftScore();
    }
    if (musicManager) musicManager->MuffleMusic();
    if (canvasRace) canvasRace->SetActive(false);
    if (canvasRaceFail) canvasRaceFail->SetActive(true);
    if (raceFailAnimator) raceFailAnimator->Play("RaceFailWindowShow");
}
