#include "race/RaceManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "race/RaceInterface.h"
#include "race/RaceSceneChange.h"
#include "road/RoadGenerator.h"
#include "state/VarKeeper.h"
#include "terrain/TerrainGenerator.h"
#include "vehicle/CarManager.h"
#include "vehicle/MainCamera.h"

void RaceManager::ResetStatics() {
    ResetContext();
    totalDriftScore = 0;
    currentDriftScore = 0;
    currentDriftScoreRound = 0;
    scoreMultiplier = 1;
    scoreMultiTimer = 0;
    // The first climb comes after more than 2 s of drifting: the longest slides the mountain bends allow
    // last about 2.5 s, so a first step of 3 s kept the multiplier at 1 for good.
    scoreMultiTimerStepDefaultValue = 2;
    scoreMultiTimerStep = 2;
    currentDriftScoreFactor = 0.1f;
    cargoHealth = 100;
    coinsCollected = 0;
    starsCollected = 0;
    tofuDelivered = 0;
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

Color RaceManager::AmbientLightFor(Biome landscape) {
    // The landscape's warm tint with a fill of sky light in the grass and the desert (about 0.3 of the sky's
    // colour): with the tint alone a slope turned from the sun was lit by it only and read as a black strip
    // (grass in the shade 71, 64, 15; sand 68, 30, 9). The race scene's sun is weaker there by as much, so
    // the sunlit ground stays as bright and the flat faces keep their contrast.
    switch (landscape) {
    case Biome::Desert:
        return Color::FromBytes(148, 102, 66);
    case Biome::Winter:
        return Color{0.1254902f, 0.26666668f, 0.49411765f, 1};
    case Biome::Grass:
        break;
    }
    return Color::FromBytes(229, 169, 131);
}

Color RaceManager::BloomColorFor(Biome landscape) {
    switch (landscape) {
    case Biome::Desert:
        return Color{1, 0.49411765f, 0, 1};
    case Biome::Winter:
        return Color{0, 0.44313726f, 1, 1};
    case Biome::Grass:
        break;
    }
    return Color{1, 0.67058825f, 0, 1};
}

void RaceManager::Awake() {
    int mission = VarKeeper::GetCurrentMission();
    if (mission >= 0 && mission < VarKeeper::GetMissionsCount()) {
        raceLength = VarKeeper::GetMissionTrackLength(mission);
        biome = VarKeeper::GetMissionBiome(mission);
        roadType = VarKeeper::GetMissionRoadType(mission);
        tofuRequired = VarKeeper::GetMissionRequiredTofu(mission);
    } else {
        // Without a mission to drive the run keeps the context it has.
        Debug::LogError("RaceManager: there is no mission " + std::to_string(mission) + " on the board");
    }
    car = GetComponent<CarManager>();
    road = GetComponent<RoadGenerator>();
    terrain = GetComponent<TerrainGenerator>();
    chase = GetComponent<MainCamera>();
    carManager = car;
    roadGenerator = road;
    terrainGenerator = terrain;
    mainCamera = chase;
    TintScene();
    if (road) road->Initial();
    if (terrain) terrain->Initial();
    if (road) road->GenerateRoad(4, true);
}

void RaceManager::TintScene() {
    RenderSettings::SetAmbientLight(AmbientLightFor(biome));
    if (!PPV || !PPV->profile()) return;
    if (Bloom* bloom = PPV->profile()->TryGetBloom()) bloom->color = BloomColorFor(biome);
}

void RaceManager::Start() {
    StartSequence(RunStart());
}

Sequence RaceManager::RunStart() {
    // The parts found on this object when it woke up: a race driver without them starts only the counters.
    if (car) car->InitialCar();
    ResetCurrentDriftScore();
    ResetTotalScore();
    if (chase) chase->InitialCamera();
    if (road) {
        Ref<CarManager> driven = car;
        Ref<Transform> carTransform = car ? car->carTransform : Ref<Transform>();
        StartSequence(road->InitialTrackGenerator(
            carTransform, [driven] { return driven ? driven->currentRoadSegmentId : 0; }));
    }
    ResumeGame();
    co_await Wait::Frame();
}

void RaceManager::CollectCoin() {
    coinsCollected += 1;
    if (carManager) carManager->AnimateCatchedCoin();
}

void RaceManager::CollectStar() {
    starsCollected += 1;
    if (carManager) carManager->AnimateCatchedStar();
}

void RaceManager::TofuDeliver() {
    tofuDelivered += 1;
    OnTofuTargetDelivered.Raise();
}

void RaceManager::IncreaseCurrentDriftScore(float slideSpeed) {
    scoreMultiTimer += Time::deltaTime();
    if (scoreMultiTimer > scoreMultiTimerStep) {
        // Each rise needs one second more of drifting than the one before; the time over the step is dropped.
        scoreMultiTimer = 0;
        scoreMultiplier += 1;
        scoreMultiTimerStep += 1;
    }
    // Points come per scoring call (once per rendered frame), not per second.
    currentDriftScore +=
        std::fabs(slideSpeed) * currentDriftScoreFactor * static_cast<float>(scoreMultiplier);
    currentDriftScoreRound = static_cast<int>(currentDriftScore);
    if (carManager) carManager->SetCurrentDriftScore(currentDriftScoreRound, scoreMultiplier);
}

void RaceManager::ResetCurrentDriftScore() {
    // A drift that has scored nothing yet is not banked, and keeps its multiplier and timer.
    if (!(currentDriftScore > 0)) return;
    SetTotalScore(currentDriftScoreRound);
    currentDriftScore = 0;
    currentDriftScoreRound = 0;
    scoreMultiTimer = 0;
    scoreMultiplier = 1;
    scoreMultiTimerStep = scoreMultiTimerStepDefaultValue;
    if (carManager) carManager->SetCurrentDriftScore(0, 1);
}

void RaceManager::ResetTotalScore() {
    tofuDelivered = 0;
    coinsCollected = 0;
    starsCollected = 0;
    totalDriftScore = 0;
    cargoHealth = 100;
    SetTotalScore(0);
    // A level-1 player scores 0.11 per unit of slide speed, a level-10 player 0.2.
    currentDriftScoreFactor = static_cast<float>(VarKeeper::GetPlayerLvl()) / 100.0f + 0.1f;
}

void RaceManager::SetTotalScore(int score) {
    StopSequence(totalScoreAnimation);
    int from = totalDriftScore;
    totalDriftScore += score;
    totalScoreAnimation = StartSequence(AnimateTotalScore(from, totalDriftScore));
}

Sequence RaceManager::AnimateTotalScore(int from, int to) {
    if (raceInterface) raceInterface->SetTotalScore(from);
    float diff = static_cast<float>(to - from);
    float time = std::min(diff / 1000.0f, 1.0f);
    float shown = static_cast<float>(from);
    // Every frame covers the same share of what is left, and the share grows as time runs down, so the count
    // slows toward the new total and still ends on it.
    int lastShown = from;
    while (diff >= 1) {
        co_await Wait::Frame();
        float step = diff * Time::deltaTime() / time;
        diff -= step;
        shown += step;
        time -= 0.4f * Time::deltaTime();
        // The label is written only when the whole number shown changes.
        if (raceInterface && static_cast<int>(shown) != lastShown) {
            lastShown = static_cast<int>(shown);
            raceInterface->SetTotalScore(lastShown);
        }
    }
    if (raceInterface) raceInterface->SetTotalScore(to);
}

void RaceManager::HitCargo(int h) {
    // Once the required tofu is delivered the cargo no longer matters.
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
    // A collision ends the drift in progress and banks it.
    ResetCurrentDriftScore();
}

void RaceManager::RestartGame() {
    ResetCurrentDriftScore();
    ResetTotalScore();
    // A completed run has been paid and its mission taken off the board, so there is no loaded order left to
    // drive: driving again would carry another order's reward without its tofu (or no order at all). The
    // restart then leads back to the office, where the next order is taken with its tofu.
    const int mission = VarKeeper::GetCurrentMission();
    const bool completed = raceInterface && raceInterface->raceCompleted();
    if (completed || mission < 0 || mission >= VarKeeper::GetMissionsCount()) {
        RaceSceneChange::LoadScene("OfficeScene");
        return;
    }
    // The mission stays the current one: the same mission is driven again on a new road, through the
    // loading overlay.
    RaceSceneChange::LoadScene("TrackScene");
}
