/*
 * Drives the race screen through its own methods and reads the outcome from labels, animators,
 * windows, music and the linked driver. SetUp wires the screen, a driver and a music object
 * together and runs one frame, so each test begins in a resumed race. The two race endings are the
 * widest paths: one call on the screen locks the controls, switches windows and changes the music.
 */
#include <string>

#include "RaceFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace {

class RaceInterfaceTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // Comes before MakeRaceManager, which links the driver only to a screen that already
        // exists.
        MakeRaceInterface();
        race = &MakeRaceManager();
        GameObject& musicObject = GameObject::Create("Music");
        // Set before the MusicManager joins the source, so this is the volume the manager finds
        // there.
        musicObject.AddComponent<AudioSource>().SetVolume(0.6f);
        music = &musicObject.AddComponent<MusicManager>();
        screen->musicManager = music;
        Engine::Frame();
    }
    RaceManager* race = nullptr;
    MusicManager* music = nullptr;
};

TEST_F(RaceInterfaceTest, ScoresAreShownInGroupsOfThreeAndHealthAsAPercentage) {
    struct Case {
        int score;
        const char* shown;
    };
    // Groups are split by a no-break space, U+00A0, not by a plain one: 12345 becomes 12 and 345,
    // while 999 is too short to be split.
    for (Case c :
         {Case{0, "0"}, Case{999, "999"}, Case{12345, "12\u00A0345"}, Case{1234567, "1\u00A0234\u00A0567"}}) {
        screen->SetTotalScore(c.score);
        EXPECT_EQ(scoreText->text(), c.shown);
    }
    screen->SetCargoHealth(87);
    EXPECT_EQ(healthText->text(), "87%");
    screen->SetCargoHealth(0);
    EXPECT_EQ(healthText->text(), "0%");
}

TEST_F(RaceInterfaceTest, TheRepairButtonIsShownAndHiddenAndReadOnItsOwn) {
    EXPECT_FALSE(screen->IsRepairButtonActive());
    screen->ShowRepairButtton();
    EXPECT_TRUE(screen->IsRepairButtonActive());
    // The button's own flag counts, not whether its window is on screen.
    screen->canvasRace->SetActive(false);
    EXPECT_TRUE(screen->IsRepairButtonActive());
    screen->HideRepairButtton();
    EXPECT_FALSE(screen->IsRepairButtonActive());
}

TEST_F(RaceInterfaceTest, HitAnimationsStartOverFromTheirBeginning) {
    screen->AnimateCargoHealth(true);
    // Ten frames move the animation away from its start; otherwise a position of 0 after the
    // second call would not prove a restart.
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    ASSERT_GT(screen->cargoHealthAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
    // The same state is requested while it is already playing, and it must rewind instead of
    // running on.
    screen->AnimateCargoHealth(true);
    AnimatorStateInfo info = screen->cargoHealthAnimator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("CargoHealthHighHit"));
    EXPECT_EQ(info.normalizedTime, 0);
    screen->AnimateCargoHealth(false);
    EXPECT_TRUE(screen->cargoHealthAnimator->GetCurrentAnimatorStateInfo(0).IsName("CargoHealthLowHit"));
}

TEST_F(RaceInterfaceTest, AFailedRaceBanksTheDriftMufflesTheMusicAndShowsTheFailWindow) {
    music->StartPlay();
    // With the starting factor of 0.11, sixty calls at speed 10 give a drift of about 66 points.
    for (int i = 0; i < 60; ++i) {
        Engine::Frame();
        race->IncreaseCurrentDriftScore(10);
    }
    // Read before the race fails, because banking sets the running drift back to 0.
    int drift = race->GetCurrentDriftScoreRound();

    screen->RaceFailed();

    EXPECT_TRUE(race->IsGamePaused());
    // The controls are locked but the clock is not stopped, so the fail window's animation can
    // play.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(race->GetTotalDriftScore(), drift);
    EXPECT_FALSE(music->active);
    // The volume is at its minimum without a frame in between: a failed race lowers the music at
    // once.
    EXPECT_FLOAT_EQ(music->audioSource->volume(), music->minVolume);
    EXPECT_FALSE(screen->canvasRace->activeSelf());
    EXPECT_TRUE(screen->canvasRaceFail->activeSelf());
    EXPECT_TRUE(screen->raceFailAnimator->GetCurrentAnimatorStateInfo(0).IsName("RaceFailWindowShow"));
}

TEST_F(RaceInterfaceTest, ACompletedRaceLocksTheControlsFadesTheMusicAndOpensTheResults) {
    music->StartPlay();
    screen->RaceCompleted();

    EXPECT_TRUE(screen->raceCompleted());
    EXPECT_TRUE(race->IsGamePaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(screen->canvasRace->activeSelf());
    EXPECT_TRUE(screen->canvasRaceComplete->activeSelf());
    // Here the music fades over time instead; 90 frames, or 1.5 seconds, are enough for it to
    // reach exactly 0.
    for (int i = 0; i < 90; ++i)
        Engine::Frame();
    EXPECT_EQ(music->audioSource->volume(), 0);
}

} // namespace
