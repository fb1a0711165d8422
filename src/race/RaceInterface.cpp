#include "race/RaceInterface.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "race/RaceManager.h"
#include "vehicle/CarManager.h"

void RaceInterface::Awake() {
    if (!instance) instance = *this;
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
    if (carManager) carManager->MuteSound();
    if (raceManager) raceManager->PauseControl();
    if (canvasRaceComplete) canvasRaceComplete->SetActive(true);
    if (canvasRace) canvasRace->SetActive(false);
}

void RaceInterface::RaceFailed() {
    if (raceManager) {
        raceManager->PauseControl();
        raceManager->ResetCurrentDriftScore();
    }
    if (canvasRace) canvasRace->SetActive(false);
    if (canvasRaceFail) canvasRaceFail->SetActive(true);
    if (raceFailAnimator) raceFailAnimator->Play("RaceFailWindowShow", 0, 0);
}
