/*
 * Checks the car's looping sounds against its motion. Each test sets the body's velocity by hand,
 * runs one frame so that the controller updates the sources, and then reads volume and pitch.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "race/RaceManager.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"

namespace {

class CarSoundTest : public CarTest {
protected:
    // The ground is laid before the run starts, so the car has a road under it from the first
    // frame.
    void SetUp() override {
        CarTest::SetUp();
        AddGround({0, 0, 0}, {3000, 3000}, 1);
        MakeRace();
        StartRun();
        RunSeconds(0.5f);
    }
    AudioSource& EngineSound() { return *car->audioSources[0]; }
    AudioSource& RoadScreech() { return *car->audioSources[1]; }
};

TEST_F(CarSoundTest, TheEngineShiftsThroughItsGearsAndIdlesWhenStanding) {
    EXPECT_TRUE(EngineSound().isPlaying());
    EXPECT_EQ(EngineSound().clip(), car->car->GetComponent<AudioSource>()->clip());
    // At 0.4 of top speed: gear (0.4 + 5 / 34.5) x 5 = 2, pitch = speed / 2 x 10 / top speed.
    float top = car->maxSpeedStat;
    car->carRigidbody->SetVelocity({0, 0, 0.4f * top});
    Engine::Frame();
    // Computed from mySpeed, as the frame may have changed the speed set above. With a top speed
    // of 34.5 and a speed of 13.8, 18.8 / 34.5 x 5 = 2.72, cut to gear 2.
    EXPECT_EQ(car->gear, static_cast<int>((car->mySpeed + 5) / top * 5));
    EXPECT_FLOAT_EQ(EngineSound().volume(), 0.7f);
    EXPECT_NEAR(EngineSound().pitch(), car->mySpeed / static_cast<float>(car->gear) * 10 / top, 1e-4f);

    car->carRigidbody->SetVelocity({0, 0, top});
    Engine::Frame();
    EXPECT_EQ(car->gear, 5);
    EXPECT_LE(car->gearFactor, -1.0f); // top gear wavers a little below
    EXPECT_GE(car->gearFactor, -1.5f);

    car->carRigidbody->SetVelocity({0, 0, 0});
    // Without power the engine cannot set the car moving again during the frame.
    car->power = 0;
    Engine::Frame();
    EXPECT_FLOAT_EQ(EngineSound().volume(), 1);
    EXPECT_FLOAT_EQ(EngineSound().pitch(), 0.3f);
}

TEST_F(CarSoundTest, TyresScreechWithTheSlideAndPauseSilencesTheCarButNotItsHits) {
    // Both screeches run with the engine from the start, unheard until a slide gives them a volume; the
    // ground one a second into its clip.
    AudioSource& groundScreech = *car->audioSources[2];
    EXPECT_TRUE(RoadScreech().isPlaying());
    EXPECT_TRUE(groundScreech.isPlaying());
    // Only about half a second has been played, so a clip begun at zero could not have got this
    // far.
    EXPECT_GT(groundScreech.time(), 1.0f);
    car->carRigidbody->SetVelocity({9, 0, 20});
    Engine::Frame();
    // A sideways speed of 9 gives 6 x 0.05 = 0.3; the tolerance allows for the slide changing
    // within the frame.
    EXPECT_NEAR(RoadScreech().volume(), (9 - 5 + 2) * 0.05f, 0.02f);
    car->carRigidbody->SetVelocity({0, 0, 20});
    Engine::Frame();
    car->carHits[0]->SetVolume(0.5f);
    race->PauseGame();
    for (const Ref<AudioSource>& source : car->audioSources)
        EXPECT_EQ(source->volume(), 0);
    EXPECT_EQ(car->carHits[0]->volume(), 0.5f);
}

} // namespace
