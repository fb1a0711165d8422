#include "race/RaceManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "race/RaceInterface.h"
#include "state/VarKeeper.h"
#include "vehicle/CarManager.h"

void RaceManager::ResetStatics() {
    raceLength = 450;
    biome = Biome::Grass;
    roadType = RoadType::OneWay;
    tofuRequired = 0;
    mainCamera.reset();
    carManager.reset();
    roadGenerator.reset();
    terrainGenerator.reset();
    gamePaused = true;
    totalDriftScore = 0;
    currentDriftScore = 0;
    currentDriftScoreRound = 0;
    scoreMultiplier = 1;
    scoreMultiTimer = 0;
    scoreMultiTimerStepDefaultValue = 3;
    scoreMultiTimerStep = 3;
    currentDriftScoreFactor = 0.1f;
    cargoHealth = 100;
    coinsCollected = 0;
    starsCollected = 0;
    tofuDelivered = 0;
    OnGamePaused.Clear();
    OnGameResume.Clear();
    OnTofuTargetDelivered.Clear();
}

void RaceManager::PauseGame() {
    // Handlers run first, so the music and the car still see a running race when they are told.
    OnGamePaused.Raise();
    gamePaused = true;
    Time::SetTimeScale(0);
}

void RaceManager::ResumeGame() {
    OnGameResume.Raise();
    gamePaused = false;
    Time::SetTimeScale(1);
}

void RaceManager::PauseControl() {
    gamePaused = true;
}

void RaceManager::IncreaseCurrentDriftScore(float slideSpeed) {
    scoreMultiTimer += Time::deltaTime();
    if (scoreMultiTimer > scoreMultiTimerStep) {
        // The excess over the step is dropped; each level takes one second longer than the one before.
        scoreMultiTimer = 0;
        scoreMultiplier += 1;
        scoreMultiTimerStep += 1;
    }
    // Points are added per scoring call (once per rendered frame), not per second.
    currentDriftScore +=
        std::fabs(slideSpeed) * currentDriftScoreFactor * static_cast<float>(scoreMultiplier);
    currentDriftScoreRound = static_cast<int>(currentDriftScore);
    if (carManager) carManager->SetCurrentDriftScore(currentDriftScoreRound, scoreMultiplier);
}

void RaceManager::ResetCurrentDriftScore() {
    if (!(currentDriftScore > 0)) return;
    SetTotalScore(currentDriftScoreRound);
    currentDriftScore = 0;
    currentDriftScoreRound = 0;
    scoreMultiTimer = 0;
    scoreMultiplier = 1;
    scoreMultiTimerStep = scoreMultiTimerStepDefaultValue;
    if (carManager) carManager->SetCurrentDriftScore(0, 1);
}

void RaceManager::SetTotalScore(int score) {
    StopSequence(totalScoreAnimation);
    int from = totalDriftScore;
    totalScoreAnimation = StartSequence(AnimateTotalScore(from, from + score));
    totalDriftScore += score;
}

Sequence RaceManager::AnimateTotalScore(int from, int to) {
    if (raceInterface) raceInterface->SetTotalScore(from);
    float diff = static_cast<float>(to - from);
    float time = std::min(diff / 1000.0f, 1.0f);
    float shown = static_cast<float>(from);
    // The count slows down toward the new total: each frame covers the same share of what is left.
    while (diff >= 1) {
        co_await Wait::Frame();
        float step = diff * Time::deltaTime() / time;
        diff -= step;
        shown += step;
        time -= 0.4f * Time::deltaTime();
        if (raceInterface) raceInterface->SetTotalScore(static_cast<int>(shown));
    }
    if (raceInterface) raceInterface->SetTotalScore(to);
}

void RaceManager::ResetTotalScore() {
    tofuDelivered = 0;
    coinsCollected = 0;
    starsCollected = 0;
    totalDriftScore = 0;
    cargoHealth = 100;
    SetTotalScore(0);
    currentDriftScoreFactor = static_cast<float>(VarKeeper::GetPlayerLvl()) / 100.0f + 0.1f;
}

void RaceManager::HitCargo(int h) {
    if (tofuDelivered < tofuRequired) {
        cargoHealth -= h;
        if (cargoHealth <= 0) {
            cargoHealth = 0;
            activeCamera = false;
            if (carManager) {
                carManager->MuteSound();
                carManager->StopParticles();
            }
            if (raceInterface) raceInterface->RaceFailed();
        }
        if (raceInterface) {
            raceInterface->SetCargoHealth(cargoHealth);
            if (h >= 1) raceInterface->AnimateCargoHealth(h >= 3);
        }
    }
    // A collision always ends the drift in progress and banks it.
    ResetCurrentDriftScore();
}
