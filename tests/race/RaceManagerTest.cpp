/*
 * Tests the race driver's rules for scoring, banking, cargo damage, counters and scene tinting.
 * Most tests start from a run that SetUp has begun with one frame, then call the driver directly
 * and read its static counters beside the labels and windows of the interface. The total changes
 * inside the call, while its label catches up over later frames, so the tests check the two
 * separately. Many tests write the static counters directly to reach a case, which has to happen
 * after the run start because that resets them. The tint test loads scenes of its own, since the
 * landscape is read as the driver wakes up.
 */
#include <cmath>
#include <string>

#include "RaceFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/text/NumberFormat.h"
#include "state/VarKeeper.h"

namespace {

class RaceManagerTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        MakeRaceInterface();
        race = &MakeRaceManager();
        Engine::Frame(); // the run starts
    }
    // One scoring call per frame for `seconds` of drifting.
    void Drift(float seconds, float slideSpeed) {
        // Rounding keeps the call count exact: 2.5 s is 150 calls, whatever the float product's
        // last digits are.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            // The frame comes before the scoring call, so a test reads the state right after the
            // last call, with no further frame in between.
            Engine::Frame();
            race->IncreaseCurrentDriftScore(slideSpeed);
        }
    }
    // Frames until the score label stops changing (at most `limit`).
    int FramesUntilScoreSettles(int limit) {
        std::string last = scoreText->text();
        int quiet = 0;
        for (int frame = 1; frame <= limit; ++frame) {
            Engine::Frame();
            if (scoreText->text() == last) {
                // Three unchanged frames in a row count as settled, and they are taken off the
                // result. If the last change came in frame 60, frames 61 to 63 are quiet and 60 is
                // returned; a label that never changes gives 0. A count that pauses for three
                // frames would be taken as finished.
                if (++quiet == 3) return frame - 3;
            } else {
                quiet = 0;
                last = scoreText->text();
            }
        }
        return limit;
    }
    RaceManager* race = nullptr;
};

TEST_F(RaceManagerTest, TheRunStartResumesTheRaceWithFreshCounters) {
    EXPECT_FALSE(RaceManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(race->GetCargoHealth(), 100);
    EXPECT_EQ(race->GetTotalDriftScore(), 0);
    EXPECT_EQ(scoreText->text(), "0");
    EXPECT_FLOAT_EQ(RaceManager::currentDriftScoreFactor, 0.11f);
}

TEST_F(RaceManagerTest, TheSceneSetUpReadsTheCurrentMission) {
    // SetUp has already woken the driver, so its values were copied from this mission before the
    // test began; the test only compares them with the board.
    int current = VarKeeper::GetCurrentMission();
    EXPECT_EQ(RaceManager::raceLength, VarKeeper::GetMissionTrackLength(current));
    EXPECT_EQ(RaceManager::GetBiome(), VarKeeper::GetMissionBiome(current));
    EXPECT_EQ(RaceManager::GetRoadType(), VarKeeper::GetMissionRoadType(current));
    EXPECT_EQ(race->GetTofuRequired(), VarKeeper::GetMissionRequiredTofu(current));
}

TEST_F(RaceManagerTest, TheMultiplierRisesAfterEachLongerStretchOfDrifting) {
    // The multiplier rises on the first call past 2 s, at about call 121 of 150. Some 29 frames,
    // or 0.48 s, are then left on the timer, which is why the check below allows one and a half
    // frames around 0.5.
    Drift(2.5f, 10);
    EXPECT_EQ(RaceManager::scoreMultiplier, 2);
    EXPECT_FLOAT_EQ(RaceManager::scoreMultiTimerStep, 3);
    // The timer restarted at the rise, dropping the time over the step.
    EXPECT_NEAR(RaceManager::scoreMultiTimer, 0.5f, 1.5f / 60);

    Drift(3.5f, 10); // 6 s in all: the second rise came after more than 3 s more
    EXPECT_EQ(RaceManager::scoreMultiplier, 3);
    EXPECT_FLOAT_EQ(RaceManager::scoreMultiTimerStep, 4);
}

TEST_F(RaceManagerTest, EachScoringCallAddsSlideSpeedTimesFactorTimesMultiplier) {
    // 60 calls at multiplier 1: the multiplier climbs only after 2 s.
    Drift(1, -20); // the slide's direction does not matter
    EXPECT_NEAR(RaceManager::currentDriftScore, 60 * 20 * 0.11f, 0.01f);
    EXPECT_EQ(race->GetCurrentDriftScoreRound(), static_cast<int>(RaceManager::currentDriftScore));
    float before = RaceManager::currentDriftScore;
    RaceManager::scoreMultiplier = 4;
    race->IncreaseCurrentDriftScore(5);
    // One call at speed 5 and multiplier 4 adds 5 x 0.11 x 4 = 2.2 points.
    EXPECT_NEAR(RaceManager::currentDriftScore - before, 5 * 0.11f * 4, 1e-4f);
}

TEST_F(RaceManagerTest, BankingADriftAddsItsWholePartToTheTotalAndStartsAFreshDrift) {
    Drift(2.5f, 10);
    // About 120 calls at 1.1 points and 30 at 2.2 make roughly 198. The value is read instead of
    // written out because float sums may land just under a whole number, and the cast drops the
    // fraction.
    int banked = race->GetCurrentDriftScoreRound();
    ASSERT_GT(banked, 0);

    race->ResetCurrentDriftScore();

    EXPECT_EQ(race->GetTotalDriftScore(), banked); // at once, before the display has counted up
    EXPECT_EQ(RaceManager::currentDriftScore, 0);
    EXPECT_EQ(race->GetCurrentDriftScoreRound(), 0);
    EXPECT_EQ(RaceManager::scoreMultiplier, 1);
    EXPECT_EQ(RaceManager::scoreMultiTimer, 0);
    EXPECT_FLOAT_EQ(RaceManager::scoreMultiTimerStep, 2);
}

TEST_F(RaceManagerTest, ADriftStillAtZeroIsNotBankedAndKeepsItsMultiplier) {
    Drift(2.5f, 0); // drifting without slide speed scores nothing, but the timer runs
    ASSERT_EQ(RaceManager::scoreMultiplier, 2);
    float timer = RaceManager::scoreMultiTimer;

    race->ResetCurrentDriftScore();

    EXPECT_EQ(RaceManager::scoreMultiplier, 2);
    EXPECT_EQ(RaceManager::scoreMultiTimer, timer);
    EXPECT_FLOAT_EQ(RaceManager::scoreMultiTimerStep, 3);
    EXPECT_EQ(race->GetTotalDriftScore(), 0);
}

TEST_F(RaceManagerTest, AddingNothingShowsTheUnchangedTotalAtOnce) {
    // Despite its name, SetTotalScore adds its argument to the total: 1200 on a fresh run gives
    // 1200, and the later call with 0 leaves it there.
    race->SetTotalScore(1200);
    FramesUntilScoreSettles(600);
    // No frame runs between this marker and the check, so the label can only be right if
    // SetTotalScore itself rewrites it.
    scoreText->SetText("stale");

    race->SetTotalScore(0);

    EXPECT_EQ(scoreText->text(), "1\u00A0200");
    EXPECT_EQ(race->GetTotalDriftScore(), 1200);
}

TEST_F(RaceManagerTest, TheScoreDisplayCountsUpAndEndsExactlyOnTheNewTotal) {
    struct Case {
        int gain;
        int minFrames, maxFrames; // how long the count takes, in frames of 1/60 s
    };
    // The time grows far more slowly than the gain: 5000 points take a little over 2 s and 500
    // about 1 s, while 50 are done within a few frames.
    const Case cases[] = {{5000, 130, 155}, {500, 55, 75}, {50, 3, 9}};
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        race->SetTotalScore(c.gain);
        // The driver is not reset between cases, so the totals run 5000, 5500 and 5550, and each
        // count starts from the one before.
        total += c.gain;
        EXPECT_EQ(race->GetTotalDriftScore(), total);
        // The limit lies far above every maxFrames, so a count that never settles returns 1000 and
        // fails the upper bound.
        int frames = FramesUntilScoreSettles(1000);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(scoreText->text(), NumberFormat::N0(total));
    }
}

TEST_F(RaceManagerTest, ANewGainTakesOverFromTheCountUnderWay) {
    race->SetTotalScore(5000);
    // Counting up 5000 points takes at least 130 frames, so after 20 the label is still well short
    // of the total.
    for (int i = 0; i < 20; ++i)
        Engine::Frame();
    race->SetTotalScore(100);
    // The new count starts from the old total, not from what the old count showed.
    EXPECT_EQ(scoreText->text(), "5\u00A0000");
    FramesUntilScoreSettles(1000);
    EXPECT_EQ(scoreText->text(), "5\u00A0100");
}

// The cases below fill these fields by position, so a field that is moved or inserted here changes
// their meaning.
struct HitCase {
    const char* name;
    int delivered, required, healthBefore, hit;
    int healthAfter;
    const char* shown;     // the health label afterwards ("" when it is left alone)
    const char* animation; // the animator's state afterwards
    bool failed;
};

// Taking the run set-up from RaceManagerTest gives each case a fresh run with a total of zero, so
// the banked drift must equal the whole total.
class HitCargoTest : public RaceManagerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitCargoTest, HitsLowerTheHealthWhileTofuIsStillToBeDeliveredAndAlwaysBankTheDrift) {
    const HitCase& c = GetParam();
    RaceManager::tofuDelivered = c.delivered;
    RaceManager::tofuRequired = c.required;
    RaceManager::cargoHealth = c.healthBefore;
    // Emptying the label shows whether the hit wrote to it: in the delivered case it has to stay
    // empty.
    healthText->SetText("");
    Drift(1, 10);
    int drift = race->GetCurrentDriftScoreRound();

    race->HitCargo(c.hit);

    EXPECT_EQ(race->GetCargoHealth(), c.healthAfter);
    EXPECT_EQ(healthText->text(), c.shown);
    EXPECT_TRUE(screen->cargoHealthAnimator->GetCurrentAnimatorStateInfo(0).IsName(c.animation));
    EXPECT_EQ(screen->raceFailed(), c.failed);
    EXPECT_EQ(screen->canvasRaceFail->activeSelf(), c.failed);
    EXPECT_EQ(race->IsCameraActive(), !c.failed);
    EXPECT_EQ(race->GetTotalDriftScore(), drift);
    EXPECT_EQ(RaceManager::currentDriftScore, 0);
}

// The cases sit on the edges of the rules. A hit of 2 plays the low animation and 3 the high one,
// while 0 and negative hits play none. A negative hit adds health, 90 to 95. Health stops at 0, so
// 5 less 15 gives 0, and reaching exactly 0 fails the run as well. With 2 of 2 delivered, a hit of
// 50 changes nothing but still banks the drift.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitCargoTest,
    ::testing::Values(HitCase{"light", 0, 1, 100, 2, 98, "98%", "CargoHealthLowHit", false},
                      HitCase{"one", 0, 1, 100, 1, 99, "99%", "CargoHealthLowHit", false},
                      HitCase{"strong", 0, 1, 100, 3, 97, "97%", "CargoHealthHighHit", false},
                      HitCase{"nothing", 0, 1, 100, 0, 100, "100%", "Idle", false},
                      HitCase{"negative", 0, 1, 90, -5, 95, "95%", "Idle", false},
                      HitCase{"destroyed", 0, 2, 5, 15, 0, "0%", "CargoHealthHighHit", true},
                      HitCase{"exactly", 1, 2, 4, 4, 0, "0%", "CargoHealthHighHit", true},
                      HitCase{"delivered", 2, 2, 100, 50, 100, "", "Idle", false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(RaceManagerTest, ADestroyedCargoLocksTheControlsButTimeRunsOn) {
    // Hits only cost health while fewer boxes are delivered than required, so one must be
    // outstanding for the run to fail.
    RaceManager::tofuRequired = 1;
    race->HitCargo(200);

    // The paused flag and the time scale are separate: a failed run sets the flag but leaves time
    // at full speed, so neither can be inferred from the other.
    EXPECT_TRUE(race->IsGamePaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(screen->canvasRace->activeSelf());
    EXPECT_TRUE(screen->raceFailAnimator->GetCurrentAnimatorStateInfo(0).IsName("RaceFailWindowShow"));
}

TEST_F(RaceManagerTest, CatchesAndDeliveriesAreCountedAndADeliveryIsAnnounced) {
    int announced = 0;
    RaceManager::OnTofuTargetDelivered.Subscribe([&] {
        ++announced;
        EXPECT_EQ(RaceManager::tofuDelivered, announced); // counted before the event
    });
    RaceManager::CollectCoin();
    RaceManager::CollectCoin();
    RaceManager::CollectStar();
    RaceManager::TofuDeliver();

    EXPECT_EQ(race->GetCoins(), 2);
    EXPECT_EQ(race->GetStars(), 1);
    EXPECT_EQ(race->GetTofuDelivered(), 1);
    // This also proves that the handler ran, without which the check inside it would never have
    // been made.
    EXPECT_EQ(announced, 1);
}

TEST_F(RaceManagerTest, ResettingTheTotalClearsTheRunAndTakesTheScoreFactorFromTheLevel) {
    struct Case {
        int level;
        float factor;
    };
    // The factor is 0.1 plus 0.01 per level: level 10 gives 0.2 and level 25 gives 0.35.
    for (Case c : {Case{1, 0.11f}, Case{10, 0.2f}, Case{25, 0.35f}}) {
        RaceManager::CollectCoin();
        RaceManager::CollectStar();
        RaceManager::TofuDeliver();
        RaceManager::cargoHealth = 12;
        race->SetTotalScore(300);
        // The level has to be set before the reset, which is when the factor is worked out.
        VarKeeper::SetPlayerLevel(c.level);

        race->ResetTotalScore();

        EXPECT_EQ(race->GetCoins() + race->GetStars() + race->GetTofuDelivered(), 0);
        EXPECT_EQ(race->GetTotalDriftScore(), 0);
        EXPECT_EQ(race->GetCargoHealth(), 100);
        // No frame has run since the 300 points were added, so the reset itself must put the label
        // back to zero.
        EXPECT_EQ(scoreText->text(), "0");
        EXPECT_FLOAT_EQ(RaceManager::currentDriftScoreFactor, c.factor);
    }
}

// The tolerance absorbs float rounding but is far smaller than one byte step of a colour, 1/255 or
// about 0.004, so a channel that is off by one still fails.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

struct TintCase {
    Biome biome;
    Color ambient;
    Color bloom;
};

TEST_F(RaceManagerTest, TheSceneIsTintedForTheLandscapeAndTheBloomToo) {
    const TintCase cases[] = {
        {Biome::Grass, Color::FromBytes(229, 169, 131), Color::FromBytes(255, 171, 0)},
        {Biome::Desert, Color::FromBytes(148, 102, 66), Color::FromBytes(255, 126, 0)},
        {Biome::Winter, Color::FromBytes(32, 68, 126), Color::FromBytes(0, 113, 255)},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.biome));
        auto withBloom = std::make_shared<PostProcessProfile>();
        // White differs from all three expected bloom colours, so an untouched bloom would fail
        // the check.
        withBloom->AddBloom().color = Color::white;
        auto withoutBloom = std::make_shared<PostProcessProfile>();
        for (auto& profile : {withBloom, withoutBloom}) {
            // The driver is built the way a scene builds it: its fields are set before it wakes up.
            SceneManager::RegisterScene("TintTest", [&](Scene&) {
                GameObject& object = GameObject::Create("RaceManager");
                auto& volume = object.AddComponent<PostProcessVolume>();
                volume.SetProfile(profile);
                object.AddComponent<RaceManager>().PPV = volume;
            });
            // Black clears the tint left by the previous pass; otherwise the second profile of a
            // landscape could pass on the first one's colour.
            RenderSettings::SetAmbientLight(Color::black);
            // The mission's landscape decides, read from the board.
            VarKeeper::Mission mission;
            mission.biome = c.biome;
            mission.TrackLength = 450;
            // The mission must be current before the scene loads, because the driver reads its
            // landscape while waking up.
            VarKeeper::SetCurrentMission(VarKeeper::AddMission(mission));
            SceneManager::LoadScene("TintTest");
            ExpectColorNear(RenderSettings::ambientLight(), c.ambient);
            // The profile without bloom has no colour to compare; that pass checks that the
            // ambient tint is still applied when there is no bloom to tint.
            if (profile->TryGetBloom()) ExpectColorNear(profile->TryGetBloom()->color, c.bloom);
        }
    }
}

} // namespace
