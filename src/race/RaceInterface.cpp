#include "race/RaceInterface.h"

#include <string>
#include <utility>

#include "office/SimpleMessageScript.h"
#include "platform/core/Application.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "race/MusicManager.h"
#include "race/RaceManager.h"
#include "race/RaceResults.h"
#include "race/RaceSceneChange.h"
#include "race/RaceTutorial.h"
#include "shell/AnalyticsManager.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"
#include "vehicle/CarManager.h"

void RaceInterface::Start() {
    // A screen without its countdown holds nothing back: whoever built it frees the car.
    if (countdownAnimator) StartSequence(StartRace());
}

float RaceInterface::CountdownLength() const {
    return countdownAnimator ? countdownAnimator->GetCurrentAnimatorStateInfo(0).length : 0;
}

Sequence RaceInterface::StartRace() {
    // Real time throughout, so the countdown runs whatever the time scale. On the first run of an
    // installation the race tutorial comes first; the countdown begins within a frame of its closing.
    while (!RaceTutorial::IsDone())
        co_await Wait::Frame();
    startCountdownBegun_ = true;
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

void RaceInterface::Update() {
    if (!Input::GetKeyDown("escape")) return;
    if (canvasPause && canvasPause->activeSelf()) {
        OnResume();
        return;
    }
    // Like the pause button: only once the race window has come in and while the race runs.
    const CanvasGroup* group = canvasRace ? canvasRace->GetComponent<CanvasGroup>() : nullptr;
    if (canvasRace && canvasRace->activeSelf() && (!group || group->interactable()) &&
        !RaceManager::gamePaused)
        OnPause();
}

void RaceInterface::OnApplicationPause(bool paused) {
    // Coming back changes nothing: the player resumes with the button. A race that is already stopped (the
    // tutorial's windows are open) is not paused a second time.
    if (paused && canvasRace && canvasRace->activeSelf() && !RaceManager::gamePaused) OnPause();
}

void RaceInterface::OnPause() {
    AudioManager::PlayButonClick();
    if (raceManager) raceManager->PauseGame();
    if (canvasPause) canvasPause->SetActive(true);
    if (canvasRace) canvasRace->SetActive(false);
}

void RaceInterface::OnResume() {
    AudioManager::PlayButonClick();
    if (resume_.running()) return;
    resume_ = StartSequence(ResumeRace());
}

Sequence RaceInterface::ResumeRace() {
    // Real time: game time stands still until the countdown has run.
    if (canvasPause) canvasPause->SetActive(false);
    if (countdownAnimator) countdownAnimator->Play("ResumeRaceCountdown", 0, 0);
    co_await Wait::Frame();
    co_await Wait::Realtime(CountdownLength());
    if (canvasRace) canvasRace->SetActive(true);
    if (raceCanvasAnimator) raceCanvasAnimator->Play("RaceCanvasShow", 0, 0);
    if (raceManager) raceManager->ResumeGame();
    // Steering held when the race was paused does not carry over.
    if (carManager) carManager->horizontal = 0;
    co_await Wait::Frame();
}

void RaceInterface::OnRestart() {
    AudioManager::PlayButonClick();
    if (raceManager) raceManager->RestartGame();
}

void RaceInterface::ReturnToOffice(bool missionComplete) {
    if (missionComplete || PlayerPrefs::HasKey(kTofuLoseAttentionKey)) {
        AudioManager::PlayButonClick();
        RaceSceneChange::LoadScene("OfficeScene");
        return;
    }
    // Once per installation: the tofu taken from storage for this run is not given back.
    SimpleMessageScript::ShowMessage(TextKeeper::GetLocalizationValue("TOFU_LOSE_ATTENTION"));
    PlayerPrefs::SetInt(kTofuLoseAttentionKey, 1);
}

void RaceInterface::RateTheApp() {
    Application::OpenURL(BuildInfo::storeUrl);
    PlayerPrefs::SetInt(kRateTheAppKey, 1);
    AnalyticsManager::RateTheApp();
}

Sequence RaceInterface::SkippableWait(float t, std::function<bool()> touchDetected) {
    const double end = Time::realtimeAsDouble() + static_cast<double>(t);
    auto skipped = [&touchDetected] { return touchDetected && touchDetected(); };
    while (!skipped() && Time::realtimeAsDouble() < end)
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
    if (raceResults) raceResults->ShowResults();
}

void RaceInterface::AdReward() {
    if (raceResults) raceResults->AdReward();
}

bool RaceInterface::resultsPaid() const {
    return raceResults && raceResults->resultsPaid();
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
