#include <cstdint>
#include <string>

#include "RaceFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "race/MusicManager.h"
#include "race/RaceTutorial.h"
#include "road/RoadGenerator.h"
#include "shell/LoadSceneScript.h"
#include "state/VarKeeper.h"
#include "terrain/TerrainGenerator.h"
#include "vehicle/CarManager.h"
#include "vehicle/MainCamera.h"

namespace {

// Whole runs of the race scene, headless, on the fixture's fixed seed.
class TrackSceneTest : public RaceTest {
protected:
    void TearDown() override {
        CommandLine::SetCurrent(LaunchOptions{});
        RaceTest::TearDown();
    }
    // Puts a mission on the board the way --mission-def does and loads the race scene.
    // Unless `tutorial`, the race tutorial counts as done, as it is from the second run on.
    void StartRun(RoadType road, int length, int tofu, bool obstacle, bool traffic, bool autopilot,
                  bool tutorial = false, Biome biome = Biome::Grass) {
        if (!tutorial) PlayerPrefs::SetInt(RaceTutorial::kDoneKey, 1);
        LaunchOptions options;
        options.autopilot = autopilot;
        CommandLine::SetCurrent(options);
        VarKeeper::Mission mission;
        mission.roadType = road;
        mission.biome = biome;
        mission.TrackLength = length;
        mission.TofuRequired = tofu;
        mission.TrackDifficulty = 2;
        mission.Obstacle = obstacle;
        mission.Traffic = traffic;
        VarKeeper::SetCurrentMission(VarKeeper::AddMission(mission));
        SceneManager::LoadScene("TrackScene");
    }
    static void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i)
            Engine::Frame();
    }
    static RaceManager& Driver() { return *GameObject::Find("RaceManager")->GetComponent<RaceManager>(); }
};

TEST_F(TrackSceneTest, TheRunStartsFromTheMissionAndTheCountdownFreesTheCarAndStartsTheMusic) {
    StartRun(RoadType::TwoWay, 450, 2, false, false, false);
    EXPECT_EQ(RaceManager::raceLength, 450);
    EXPECT_EQ(RaceManager::GetRoadType(), RoadType::TwoWay);
    EXPECT_EQ(RaceManager::tofuRequired, 2);
    ASSERT_TRUE(RaceManager::carManager && RaceManager::roadGenerator && RaceManager::terrainGenerator &&
                RaceManager::mainCamera);
    // Four straight segments at once when the scene is made.
    EXPECT_EQ(RaceManager::roadGenerator->RoadSegmentList.size(), 4u);

    Engine::Frame();
    EXPECT_FALSE(RaceManager::gamePaused);
    ASSERT_TRUE(RaceManager::carManager->carTransform);
    auto* music = GameObject::Find("MusicManager")->GetComponent<MusicManager>();
    EXPECT_FALSE(music->audioSource->isPlaying());
    EXPECT_FALSE(RaceManager::carManager->breakEnabled);

    Seconds(4); // the countdown
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_TRUE(RaceManager::carManager->breakEnabled);
    // The initial track, one road step per frame: four straight and thirty laid-out segments.
    for (int frame = 0; frame < 60 * 60 && RaceManager::roadGenerator->currentRoadSegmentId < 34; ++frame)
        Engine::Frame();
    EXPECT_GE(RaceManager::roadGenerator->currentRoadSegmentId, 34);
    EXPECT_GT(RaceManager::carManager->carTransform->position().z, 50);
}

TEST_F(TrackSceneTest, OnTheFirstRunTheAutopilotReadsThroughTheTutorialAndThenDrives) {
    StartRun(RoadType::TwoWay, 450, 2, false, false, true, true);
    Seconds(3);
    EXPECT_TRUE(RaceManager::gamePaused);
    EXPECT_FALSE(RaceManager::carManager->breakEnabled);
    // Five pages a moment each, then the start countdown.
    Seconds(12);
    EXPECT_EQ(PlayerPrefs::GetInt(RaceTutorial::kDoneKey), 1);
    EXPECT_FALSE(RaceManager::gamePaused);
    EXPECT_TRUE(RaceManager::carManager->breakEnabled);
    EXPECT_GT(RaceManager::carManager->carTransform->position().z, 20) << RaceManager::carManager->mySpeed;
}

TEST_F(TrackSceneTest, RestartingTwiceDrivesTheSameMissionAgainWithCountersAtTheirStart) {
    StartRun(RoadType::OneWay, 450, 3, false, false, false);
    int mission = VarKeeper::GetCurrentMission();
    Seconds(2);
    for (int restart = 0; restart < 2; ++restart) {
        RaceManager::CollectCoin();
        RaceManager::TofuDeliver();
        RaceManager::tofuRequired = 3;
        Driver().HitCargo(20);
        Ref<RaceManager> before = Driver();
        Driver().RestartGame();
        EXPECT_EQ(VarKeeper::GetCurrentMission(), mission);
        // The new run comes through the loading overlay.
        for (int frame = 0; frame < 5 * 60 && LoadSceneScript::instance->background->activeSelf(); ++frame)
            Engine::Frame();
        ASSERT_FALSE(before);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), "TrackScene");
        EXPECT_EQ(RaceManager::GetRoadType(), RoadType::OneWay);
        EXPECT_EQ(RaceManager::tofuRequired, 3);
        EXPECT_EQ(Driver().GetCoins(), 0);
        EXPECT_EQ(Driver().GetTofuDelivered(), 0);
        EXPECT_EQ(Driver().GetCargoHealth(), 100);
        EXPECT_EQ(Driver().GetTotalDriftScore(), 0);
        EXPECT_FALSE(RaceManager::gamePaused);
    }
}

TEST_F(TrackSceneTest, OnARoadOfLongWideBendsTheAutopilotDriftsAndTheDriftsScore) {
    Random::InitState(21);
    StartRun(RoadType::TwoWay, 450, 2, false, false, true, false, Biome::Desert);
    // Every laid-out segment a long bend of 40 to 60 degrees over 50 to 75 metres.
    RoadGenerator& road = *RaceManager::roadGenerator;
    road.minSegmentLength = 10;
    road.maxSegmentLength = 16;
    road.roadSegmentMinAngle = 40;
    road.roadSegmentMaxAngle = 60;
    auto* screen = GameObject::Find("RaceInterface")->GetComponent<RaceInterface>();
    for (int frame = 0; frame < 60 * 450 && !screen->raceCompleted() && !screen->raceFailed(); ++frame)
        Engine::Frame();
    EXPECT_TRUE(screen->raceCompleted());
    EXPECT_EQ(RaceManager::tofuDelivered, RaceManager::tofuRequired);
    EXPECT_GT(RaceManager::totalDriftScore + RaceManager::currentDriftScoreRound, 0);
}

struct DrivenRun {
    const char* name;
    RoadType road;
    Biome biome;
    bool obstacle, traffic;
    std::uint64_t seed;
    int length;
};

class AutopilotRunTest : public TrackSceneTest, public ::testing::WithParamInterface<DrivenRun> {};

// Whole runs driven through the keys alone: the autopilot reaches the finish and hands the tofu over at the
// houses on the way.
TEST_P(AutopilotRunTest, TheAutopilotFinishesTheRunWithDeliveries) {
    const DrivenRun& run = GetParam();
    Random::InitState(run.seed);
    StartRun(run.road, run.length, 2, run.obstacle, run.traffic, true, false, run.biome);
    auto* screen = GameObject::Find("RaceInterface")->GetComponent<RaceInterface>();
    // Far more than the run needs: five times its length at a fifth of the top speed.
    for (int frame = 0; frame < 60 * run.length && !screen->raceCompleted() && !screen->raceFailed(); ++frame)
        Engine::Frame();
    EXPECT_TRUE(screen->raceCompleted());
    EXPECT_FALSE(screen->raceFailed());
    EXPECT_GE(RaceManager::tofuDelivered, 1);
    EXPECT_EQ(RaceManager::tofuDelivered, RaceManager::tofuRequired);
    EXPECT_GT(RaceManager::cargoHealth, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, AutopilotRunTest,
    ::testing::Values(DrivenRun{"OneWay", RoadType::OneWay, Biome::Grass, false, false, 11, 300},
                      DrivenRun{"TwoWay", RoadType::TwoWay, Biome::Desert, false, false, 12, 300},
                      DrivenRun{"TwoWayTrafficObstacles", RoadType::TwoWay, Biome::Grass, true, true, 13,
                                450}),
    [](const ::testing::TestParamInfo<DrivenRun>& info) { return std::string(info.param.name); });

} // namespace
