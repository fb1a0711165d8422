/*
 * Resets the static race state by hand, so these values must match the header's initialisers.
 */
#include "race/RaceContext.h"

void RaceContext::ResetContext() {
    raceLength = 450;
    biome = Biome::Grass;
    roadType = RoadType::OneWay;
    tofuRequired = 0;
    mainCamera.reset();
    carManager.reset();
    roadGenerator.reset();
    terrainGenerator.reset();
    gamePaused = true;
    // Components still wanting race events must subscribe again afterwards.
    OnGamePaused.Clear();
    OnGameResume.Clear();
    OnTofuTargetDelivered.Clear();
}
