#include "race/RaceManager.h"

#include "platform/core/Time.h"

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
