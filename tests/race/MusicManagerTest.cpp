#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "RaceFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "state/VarKeeper.h"
#include "vehicle/CarManager.h"

namespace {

class MusicManagerTest : public RaceTest {
protected:
    // A race scene with a car of top speed 40 and the music object, built the way the scene builder does it:
    // tracks and initial volume are set before the music wakes up.
    MusicManager& MakeMusic(float volume, float carSpeed = 0, int tracks = 3) {
        SceneManager::RegisterScene("MusicTest", [=](Scene&) {
            GameObject::Create("RaceManager").AddComponent<RaceManager>();
            // A car controller that was never set up: it keeps the speed the test gives it.
            auto& car = GameObject::Create("Car").AddComponent<CarManager>();
            car.maxSpeedStat = 40;
            car.mySpeed = carSpeed;
            GameObject& object = GameObject::Create("Music");
            auto& source = object.AddComponent<AudioSource>();
            source.SetPlayOnAwake(false);
            source.SetLoop(true);
            source.SetVolume(volume);
            auto& music = object.AddComponent<MusicManager>();
            for (int i = 0; i < tracks; ++i)
                music.raceMusic.push_back(
                    AudioClip::Create("Track" + std::to_string(i), 44100 * 60, 1, 44100));
        });
        SceneManager::LoadScene("MusicTest");
        race = GameObject::Find("RaceManager")->GetComponent<RaceManager>();
        RaceManager::carManager = GameObject::Find("Car")->GetComponent<CarManager>();
        music = GameObject::Find("Music")->GetComponent<MusicManager>();
        // As the run start does before the countdown.
        race->ResumeGame();
        return *music;
    }
    void SetCarSpeed(float speed) { RaceManager::carManager->mySpeed = speed; }
    float Volume() const { return music->audioSource->volume(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Frame();
    }
    RaceManager* race = nullptr;
    MusicManager* music = nullptr;
};

TEST_F(MusicManagerTest, EachRunPlaysOneOfTheTracksChosenAtRandom) {
    std::set<std::string> chosen;
    for (int run = 0; run < 30; ++run) {
        MakeMusic(0.2f);
        ASSERT_TRUE(music->audioSource->clip());
        chosen.insert(music->audioSource->clip()->name());
        EXPECT_FALSE(music->audioSource->isPlaying()); // not before the start countdown ends
    }
    EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(MusicManagerTest, PausingBeforeTheStartAndResumingDoesNotStartTheMusicEarly) {
    MakeMusic(0.2f);
    Frames(2);
    race->PauseGame();
    race->ResumeGame();
    Frames(2);
    EXPECT_FALSE(music->audioSource->isPlaying());

    music->StartPlay();
    Frames(30);
    race->PauseGame();
    float heldAt = music->audioSource->time();
    EXPECT_FALSE(music->audioSource->isPlaying());
    Frames(30);
    EXPECT_FLOAT_EQ(music->audioSource->time(), heldAt);
    race->ResumeGame();
    Frames(1);
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_GE(music->audioSource->time(), heldAt);
    EXPECT_LT(music->audioSource->time(), heldAt + 0.1f);
}

TEST_F(MusicManagerTest, AStartCountdownEndingUnderThePauseWindowStartsTheMusicWithTheResume) {
    // The game went to the background during the start countdown, which runs on real time and ends behind
    // the pause window.
    MakeMusic(0.2f);
    Frames(2);
    race->PauseGame();
    music->StartPlay();
    Frames(30);
    EXPECT_FALSE(music->audioSource->isPlaying());
    EXPECT_EQ(music->audioSource->time(), 0);
    race->ResumeGame();
    Frames(1);
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_LT(music->audioSource->time(), 0.1f);
}

TEST_F(MusicManagerTest, TheVolumeFollowsTheCarAcrossHalfItsTopSpeed) {
    MakeMusic(0.2f, 25);
    Frames(1);
    EXPECT_FLOAT_EQ(music->minSpeedLowVol, 20);
    Frames(60); // 1 s at 0.2 per second
    EXPECT_NEAR(Volume(), 0.4f, 0.01f);
    Frames(90);
    EXPECT_NEAR(Volume(), 0.6f, 0.011f);
    EXPECT_FALSE(music->update);

    SetCarSpeed(19.9f);
    Frames(150);
    EXPECT_NEAR(Volume(), 0.2f, 0.011f);
    EXPECT_FALSE(music->update);
}

TEST_F(MusicManagerTest, AVolumeWithinTheDeadBandOfItsTargetStaysPut) {
    MakeMusic(0.205f, 19.9f); // just below half the top speed: the target is 0.2
    Frames(30);
    EXPECT_FALSE(music->update);
    EXPECT_FLOAT_EQ(Volume(), 0.205f);

    MakeMusic(0.589f, 20.1f); // just above: the target 0.6 is more than the band away, so one step is taken
    Frames(1);
    EXPECT_NEAR(Volume(), 0.589f + 0.2f / 60, 1e-5f);
    Frames(30);
    EXPECT_NEAR(Volume(), 0.589f + 0.2f / 60, 1e-5f); // and that step landed inside the band
}

TEST_F(MusicManagerTest, WithMusicOffTheTrackPlaysUnheardAndStillFollows) {
    VarKeeper::MusicOn(false);
    MakeMusic(0.6f, 5);
    music->StartPlay();
    Frames(61);
    EXPECT_TRUE(music->audioSource->mute());
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_NEAR(Volume(), 0.4f, 0.01f);
}

TEST_F(MusicManagerTest, ACompletedRunFadesToSilenceEvenWhileTheVolumeRises) {
    MakeMusic(0.2f, 35);
    music->StartPlay();
    Frames(30);
    ASSERT_TRUE(music->update);
    ASSERT_GT(Volume(), 0.2f);

    music->SmoothStopMusic();
    Frames(40);
    EXPECT_EQ(Volume(), 0);
    Frames(10);
    EXPECT_EQ(Volume(), 0);
}

TEST_F(MusicManagerTest, AFailedRunMufflesTheMusicAfterTheAdjustmentUnderWay) {
    MakeMusic(0.2f, 35);
    music->StartPlay();
    Frames(10);
    ASSERT_TRUE(music->update);

    music->MuffleMusic();
    EXPECT_FLOAT_EQ(Volume(), 0.2f);
    // The step under way still moves toward the loud volume until it arrives; then the following ends.
    Frames(200);
    EXPECT_NEAR(Volume(), 0.6f, 0.011f);
    EXPECT_FALSE(music->update);
    float settled = Volume();
    Frames(60);
    EXPECT_EQ(Volume(), settled);
}

} // namespace
