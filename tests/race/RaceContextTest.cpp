/*
 * Checks the static race context of RaceManager through a driver that has no race screen attached.
 * SetUp builds on the RaceTest stores, clears the race statics and adds a bare driver; the run has
 * not started then, because that takes a frame. The tests then change the statics or call the
 * driver's pause methods, and read the result from the shared flags, the events and the time
 * scale. Since the context is static, it passes from one test to the next unless it is reset on
 * both sides.
 */
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "terrain/TerrainGenerator.h"

namespace {

// The race driver reads the current mission when it wakes up, so the stores and their board come first.
class RaceContextTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // RaceTest::SetUp clears the same statics, but before it loads its scenes; this second
        // reset gives fresh race values after those loads.
        RaceManager::ResetStatics();
        race = &GameObject::Create("RaceManager").AddComponent<RaceManager>();
    }
    void TearDown() override {
        // Handlers subscribed to OnGamePaused capture locals of a test body that has already
        // ended, so they are dropped before the engine is taken down.
        RaceManager::ResetStatics();
        RaceTest::TearDown();
    }
    RaceManager* race = nullptr;
};

TEST_F(RaceContextTest, StartsFromTheValuesOfAFreshProcess) {
    // Each value set here differs from the one expected below, so a static that the reset forgets
    // shows up as a failure.
    RaceManager::raceLength = 100;
    RaceManager::biome = Biome::Winter;
    RaceManager::roadType = RoadType::FourWay;
    RaceManager::tofuRequired = 4;
    RaceManager::gamePaused = false;
    RaceManager::OnGamePaused.Subscribe([] {});
    RaceManager::roadGenerator = race->gameObject().AddComponent<RoadGenerator>();
    RaceManager::terrainGenerator = race->gameObject().AddComponent<TerrainGenerator>();
    RaceManager::ResetStatics();

    EXPECT_EQ(RaceManager::raceLength, 450);
    EXPECT_EQ(RaceManager::GetBiome(), Biome::Grass);
    EXPECT_EQ(RaceManager::GetRoadType(), RoadType::OneWay);
    EXPECT_EQ(RaceManager::tofuRequired, 0);
    EXPECT_TRUE(RaceManager::gamePaused);
    EXPECT_EQ(RaceManager::OnGamePaused.subscriberCount(), 0u);
    EXPECT_FALSE(RaceManager::roadGenerator);
    EXPECT_FALSE(RaceManager::terrainGenerator);
    EXPECT_TRUE(race->IsCameraActive());
}

TEST_F(RaceContextTest, PauseTellsHandlersWhileTheRaceStillRunsThenStopsTime) {
    // A reset leaves gamePaused true, so the race must be resumed before a pause can be seen as a
    // change.
    race->ResumeGame();
    ASSERT_FALSE(race->IsGamePaused());
    std::vector<bool> seenPaused;
    // Neither a running nor a stopped clock gives -1, so the value remains if the handler is not
    // called.
    float seenScale = -1;
    RaceManager::OnGamePaused.Subscribe([&] {
        seenPaused.push_back(RaceManager::gamePaused);
        seenScale = Time::timeScale();
    });

    race->PauseGame();

    // Comparing with a one-element list checks two things: the handler ran exactly once, and the
    // flag was still false at that moment.
    EXPECT_EQ(seenPaused, std::vector<bool>{false});
    EXPECT_EQ(seenScale, 1.0f);
    EXPECT_TRUE(race->IsGamePaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(RaceContextTest, ResumeTellsHandlersWhileStillPausedThenLetsTimeRun) {
    race->PauseGame();
    std::vector<bool> seenPaused;
    RaceManager::OnGameResume.Subscribe([&] { seenPaused.push_back(RaceManager::gamePaused); });

    race->ResumeGame();

    EXPECT_EQ(seenPaused, std::vector<bool>{true});
    EXPECT_FALSE(race->IsGamePaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RaceContextTest, PauseControlLocksTheCarButKeepsTimeRunning) {
    race->ResumeGame();
    int pausedCalls = 0;
    RaceManager::OnGamePaused.Subscribe([&] { ++pausedCalls; });

    // Sets the same flag as PauseGame but leaves the time scale at 1 and does not raise
    // OnGamePaused.
    race->PauseControl();

    EXPECT_TRUE(race->IsGamePaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(pausedCalls, 0);
    float before = Time::time();
    Engine::RunFrames(3);
    EXPECT_GT(Time::time(), before);
}

TEST_F(RaceContextTest, UnsubscribingAForeignHandlerLeavesTheEventAsItWas) {
    // Only the addresses of owner and stranger matter: they serve as subscription keys.
    int owner = 0, stranger = 0, calls = 0;
    RaceManager::OnTofuTargetDelivered.Subscribe(&owner, [&] { ++calls; });

    RaceManager::OnTofuTargetDelivered.Unsubscribe(&stranger);
    // A default token belongs to no subscription, so it must remove nothing.
    RaceManager::OnTofuTargetDelivered.Unsubscribe(EventToken{});
    RaceManager::OnTofuTargetDelivered.Raise();

    EXPECT_EQ(calls, 1);
    RaceManager::OnTofuTargetDelivered.Unsubscribe(&owner);
    RaceManager::OnTofuTargetDelivered.Raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(RaceContextTest, ContextSurvivesTheRaceDriverObject) {
    RaceManager::raceLength = 300;
    RaceManager::roadType = RoadType::TwoWay;
    race->ResumeGame();
    Object::Destroy(race->gameObject());
    // The frame lets the destruction take effect. From here on the race pointer must not be used,
    // so the checks read the statics.
    Engine::RunFrames(1);

    EXPECT_EQ(RaceManager::raceLength, 300);
    EXPECT_EQ(RaceManager::GetRoadType(), RoadType::TwoWay);
    EXPECT_FALSE(RaceManager::gamePaused);
}

} // namespace
