#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"

namespace {

// Scores a drift once per frame while `drifting`, the way the car does.
class Drifter : public Behaviour {
public:
    void Update() override {
        if (drifting) race->IncreaseCurrentDriftScore(slideSpeed);
    }
    RaceManager* race = nullptr;
    bool drifting = true;
    float slideSpeed = 10;
};

// The race driver reads the current mission when it wakes up, so the stores and their board come first.
class DriftScoreTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        Time::SetFixedDeltaTime(1.0f / 60);
        race = &GameObject::Create("RaceManager").AddComponent<RaceManager>();
        screen = &GameObject::Create("RaceInterface").AddComponent<RaceInterface>();
        race->raceInterface = *screen;
        screen->raceManager = *race;
        failWindow = &GameObject::Create("Fail");
        failWindow->SetActive(false);
        screen->canvasRaceFail = *failWindow;
        drifter = &GameObject::Create("Drifter").AddComponent<Drifter>();
        drifter->race = race;
        drifter->drifting = false;
    }
    void TearDown() override { RaceTest::TearDown(); }
    static void RunSeconds(float s) { Engine::RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    RaceManager* race = nullptr;
    RaceInterface* screen = nullptr;
    GameObject* failWindow = nullptr;
    Drifter* drifter = nullptr;
};

TEST_F(DriftScoreTest, TheMultiplierRisesAfterEachLongerStretchOfDrifting) {
    drifter->drifting = true;
    RunSeconds(1.9f);
    EXPECT_EQ(RaceManager::scoreMultiplier, 1); // more than 2 s are needed
    RunSeconds(0.6f);
    EXPECT_EQ(RaceManager::scoreMultiplier, 2);
    EXPECT_EQ(RaceManager::scoreMultiTimerStep, 3);
    RunSeconds(2.4f); // the next rise needs more than 3 s from the last one
    EXPECT_EQ(RaceManager::scoreMultiplier, 2);
    RunSeconds(1.1f); // 6 s in all
    EXPECT_EQ(RaceManager::scoreMultiplier, 3);
    EXPECT_EQ(RaceManager::scoreMultiTimerStep, 4);
    // Points come per frame: 10 x the run's factor x the multiplier of the frame.
    EXPECT_NEAR(RaceManager::currentDriftScore,
                10 * RaceManager::currentDriftScoreFactor * (120 + 2 * 181 + 3 * 59), 2.0f);
    EXPECT_EQ(RaceManager::currentDriftScoreRound, static_cast<int>(RaceManager::currentDriftScore));
}

TEST_F(DriftScoreTest, BankingAddsTheDriftToTheTotalAndStartsOverButADriftOfNothingIsKept) {
    RaceManager::scoreMultiplier = 3;
    RaceManager::scoreMultiTimer = 1.5f;
    race->ResetCurrentDriftScore();
    EXPECT_EQ(RaceManager::scoreMultiplier, 3);
    EXPECT_EQ(RaceManager::scoreMultiTimer, 1.5f);

    drifter->drifting = true;
    RunSeconds(4);
    drifter->drifting = false;
    int drift = RaceManager::currentDriftScoreRound;
    ASSERT_GT(drift, 0);
    race->ResetCurrentDriftScore();
    EXPECT_EQ(RaceManager::totalDriftScore, drift);
    EXPECT_EQ(RaceManager::currentDriftScore, 0);
    EXPECT_EQ(RaceManager::scoreMultiplier, 1);
    EXPECT_EQ(RaceManager::scoreMultiTimer, 0);
    EXPECT_EQ(RaceManager::scoreMultiTimerStep, RaceManager::scoreMultiTimerStepDefaultValue);
}

TEST_F(DriftScoreTest, HitsLowerTheCargoUntilTheTofuIsDeliveredAndAnEmptyCargoFailsTheRunOnce) {
    RaceManager::tofuRequired = 1;
    race->ResumeGame();
    RaceManager::cargoHealth = 5;
    race->HitCargo(15);
    EXPECT_EQ(RaceManager::cargoHealth, 0);
    EXPECT_TRUE(failWindow->activeSelf());
    EXPECT_FALSE(race->IsCameraActive());
    EXPECT_TRUE(RaceManager::gamePaused);

    RaceManager::cargoHealth = 50;
    RaceManager::tofuDelivered = 1;
    RaceManager::currentDriftScore = 12;
    RaceManager::currentDriftScoreRound = 12;
    race->HitCargo(10);
    EXPECT_EQ(RaceManager::cargoHealth, 50);
    EXPECT_EQ(RaceManager::totalDriftScore, 12); // the drift is banked all the same
}

} // namespace
