/*
 * Start launches a coroutine that, one frame later, copies the sample counters into RaceManager's
 * static fields and only then reports completion to the screen.
 */
#include "content/tools/FinishSampleRun.h"

#include "race/RaceInterface.h"
#include "race/RaceManager.h"

void FinishSampleRun::Start() {
    StartSequence(Finish());
}

Sequence FinishSampleRun::Finish() {
    co_await Wait::Frame();
    RaceManager::totalDriftScore = run.score;
    RaceManager::currentDriftScore = run.drift;
    // The cast drops the fraction: 800.9 would become 800.
    RaceManager::currentDriftScoreRound = static_cast<int>(run.drift);
    RaceManager::cargoHealth = run.cargoHealth;
    RaceManager::tofuDelivered = run.delivered;
    RaceManager::starsCollected = run.stars;
    RaceManager::coinsCollected = run.coins;
    if (screen) screen->RaceCompleted();
}
