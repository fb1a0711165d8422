/*
 * Follows a drift from the first sideways movement to the banked score, and checks the texts that
 * show it above the car. Slide forces a velocity on the car frame by frame, which makes the phases
 * countable: sliding, a short run-on of the trail, a waiting second, then the transfer from
 * currentDriftScore to totalDriftScore. A new slide during the wait keeps the same drift alive.
 * Scores live in RaceManager's statics, while the trails, particles and texts belong to the car.
 */
#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "race/RaceManager.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"

namespace {

class CarDriftTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        // The ground is laid before the race is built, so the car has something to settle on
        // during the half second below.
        AddGround({0, 0, 0}, {3000, 3000}, 1);
        MakeRace();
        StartRun();
        RunSeconds(0.5f);
    }
    // Frames with the car moving forward at 20 and sideways at `sideways` (the car is still held straight).
    void Slide(float sideways, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Set anew before each frame, otherwise tyre friction would wear the slide away and
            // the frame counts below would not hold.
            car->carRigidbody->SetVelocity({sideways, 0, 20});
            Engine::Frame();
        }
    }
};

TEST_F(CarDriftTest, ASlideLaysTrailsAndScoresAndIsBankedASecondAfterItsTrailEnds) {
    Slide(8, 60);
    EXPECT_TRUE(car->leavingSkidTrail);
    EXPECT_TRUE(car->skidTrailLeftComponent->emitting());
    EXPECT_TRUE(car->leftParticle->isPlaying());
    float scored = RaceManager::currentDriftScore;
    EXPECT_GT(scored, 0);

    // A third of a second more of trail and score, then the trail goes off and the drift waits a second.
    int runOn = 0;
    while (car->leavingSkidTrail && runOn < 100) {
        Slide(0, 1);
        ++runOn;
    }
    // A third of a second is 20 frames at 60 per second, plus the frame that notices the end.
    EXPECT_NEAR(runOn, 21, 1);
    EXPECT_FALSE(car->skidTrailRightComponent->emitting());
    EXPECT_FALSE(car->rightParticle->isPlaying());
    float afterRunOn = RaceManager::currentDriftScore;
    EXPECT_GE(afterRunOn, scored);
    int waited = 0;
    while (RaceManager::totalDriftScore == 0 && waited < 200) {
        // The score must stand still during the wait, as it grows only while the trail is laid.
        EXPECT_EQ(RaceManager::currentDriftScore, afterRunOn);
        Slide(0, 1);
        ++waited;
    }
    // One second is 60 frames, plus the frame that banks the score.
    EXPECT_NEAR(waited, 61, 1);
    EXPECT_EQ(RaceManager::currentDriftScore, 0);
    EXPECT_EQ(RaceManager::totalDriftScore, static_cast<int>(afterRunOn));
    EXPECT_EQ(car->currentDriftScore->text(), "");
}

TEST_F(CarDriftTest, ANewSlideWithinTheSecondCarriesTheDriftOn) {
    Slide(-8, 60);
    // The trail runs on for about 21 of these 50 frames, which leaves some 29 frames of waiting,
    // less than the 60 that would bank the drift.
    Slide(0, 50);
    float before = RaceManager::currentDriftScore;
    Slide(-8, 10);
    EXPECT_GT(RaceManager::currentDriftScore, before);
    EXPECT_FALSE(car->driftScoreTimeoutEnabled);
    // Run-on and wait take about 21 + 61 = 82 frames, so 90 are enough to bank the whole drift.
    Slide(0, 90);
    EXPECT_GT(RaceManager::totalDriftScore, static_cast<int>(before));
}

TEST_F(CarDriftTest, ASlideOfExactlyTheThresholdIsNoSlide) {
    // The comparison with the threshold is strict, so a slide equal to it leaves no trail and
    // scores nothing.
    Slide(car->minimumSlideSpeedToDoSkidTrail, 30);
    EXPECT_FALSE(car->skidTrailLeftComponent->emitting());
    EXPECT_EQ(RaceManager::currentDriftScore, 0);
}

TEST_F(CarDriftTest, TheTextsAboveTheCarShowTheScoreTheMultiplierAndItsDescription) {
    // Thousands are separated by a no-break space, and a multiplier of 1 is not shown.
    const std::string nbsp = "\u00a0";
    car->SetCurrentDriftScore(1234, 1);
    EXPECT_EQ(car->currentDriftScore->text(), "1" + nbsp + "234");
    EXPECT_EQ(car->currentDriftMultiplier->text(), "");

    struct Step {
        int multiplier;
        std::string shownMultiplier;
        // Points at the car's own text, so the test does not depend on its wording.
        const std::string* description;
    };
    // The rows fit multiplier / 2 + 1 with the fraction dropped: 5 gives level 3 and 18 gives
    // level 10. For 20 that would be 11, and the last level is kept.
    const Step steps[] = {
        {2, "x2", &car->driftDescLevel2},    {3, "x3", &car->driftDescLevel2},
        {4, "x4", &car->driftDescLevel3},    {5, "x5", &car->driftDescLevel3},
        {18, "x18", &car->driftDescLevel10}, {20, "x20", &car->driftDescLevel10},
    };
    for (const Step& s : steps) {
        car->SetCurrentDriftScore(2000, s.multiplier);
        EXPECT_EQ(car->currentDriftMultiplier->text(), s.shownMultiplier);
        EXPECT_EQ(car->currentDriftDesc->text(), *s.description) << s.multiplier;
    }
    // Without this, the checks above would also pass if the levels shared one text.
    EXPECT_NE(car->driftDescLevel2, car->driftDescLevel3);

    car->SetCurrentDriftScore(0, 1);
    EXPECT_EQ(car->currentDriftScore->text(), "");
    EXPECT_EQ(car->currentDriftMultiplier->text(), "");
    EXPECT_EQ(car->currentDriftDesc->text(), "");
}

} // namespace
