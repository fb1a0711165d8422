/*
 * Drives the race screen's drift panel through a real race driver and checks what the player would
 * see. Loading the registered scene builds the screen and links it with the driver in both
 * directions; the fixture then finds the driver and the panel by object name. Scoring and banking
 * calls change the driver's state, and the tests run a frame before they read the resulting text,
 * opacity and scale. The last test compares rectangles of the built layout instead.
 */
#include <string>

#include "RaceFixture.h"
#include "content/race/RaceScreenBuilder.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceDriftDisplay.h"

namespace {

// The race screen as the race scene builds it, with a race driver whose drift the test feeds.
class RaceDriftDisplayTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // The callback fills `parts` while LoadScene runs, so nothing may read `parts` before the
        // load below.
        SceneManager::RegisterScene("RaceDriftDisplayTest", [this](Scene&) {
            parts = RaceScreenBuilder::Build();
            auto& driver = GameObject::Create("RaceManager").AddComponent<RaceManager>();
            driver.raceInterface = parts.raceInterface;
            parts.raceInterface->raceManager = driver;
        });
        SceneManager::LoadScene("RaceDriftDisplayTest");
        race = GameObject::Find("RaceManager")->GetComponent<RaceManager>();
        display = GameObject::Find("DriftPanel")->GetComponent<RaceDriftDisplay>();
        Engine::Frame();
        Engine::Frame();
    }
    // Drifts for the given seconds at a sideways speed of 10, one scoring call per frame as the car makes.
    void Drift(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so 1.1 s gives 66 calls even if
        // the float product falls just under 66.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
            race->IncreaseCurrentDriftScore(10);
            Engine::Frame();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Frame();
    }
    float BadgeScale() const { return display->multiplierBadge->localScale().x; }

    RaceScreenBuilder::Parts parts;
    RaceManager* race = nullptr;
    RaceDriftDisplay* display = nullptr;
};

TEST_F(RaceDriftDisplayTest, TheDriftInProgressShowsAtTheTopWithItsMultiplierClimbingInAPoppingBadge) {
    EXPECT_EQ(display->panel->alpha(), 0);
    Drift(1);
    EXPECT_EQ(display->panel->alpha(), 1);
    EXPECT_EQ(display->multiplierText->text(), "x1");
    const std::string before = display->scoreText->text();
    EXPECT_FALSE(before.empty());
    EXPECT_FLOAT_EQ(BadgeScale(), 1);

    // Past the first step the multiplier climbs: the badge jumps and settles within its pop.
    Drift(RaceManager::scoreMultiTimerStepDefaultValue - 1 + 0.1f);
    // With a first step of 2 s, the two drifts make 1 + 1.1 = 2.1 s, or 126 calls. The rise comes
    // just after 120, so the badge is read only a few frames into its pop and is still enlarged.
    ASSERT_EQ(RaceManager::scoreMultiplier, 2);
    EXPECT_EQ(display->multiplierText->text(), "x2");
    EXPECT_GT(BadgeScale(), 1.3f);
    Drift(RaceDriftDisplay::kPopTime + 0.05f);
    EXPECT_FLOAT_EQ(BadgeScale(), 1);
    EXPECT_NE(display->scoreText->text(), before);
}

TEST_F(RaceDriftDisplayTest, ABankedDriftFliesIntoTheRunsScoreAndThePanelFadesOut) {
    Drift(1);
    // The points must be read before banking, which sets the drift's counters back to zero.
    const int points = RaceManager::currentDriftScoreRound;
    ASSERT_GT(points, 0);
    race->ResetCurrentDriftScore();
    Engine::Frame();
    ASSERT_TRUE(display->bankText->gameObject().activeSelf());
    EXPECT_EQ(display->bankText->text(), "+" + std::to_string(points));
    // The cast drops any part of a frame, and the two extra frames make sure the flight has passed
    // its end.
    Frames(static_cast<int>(RaceDriftDisplay::kBankTime * 60) + 2);
    EXPECT_FALSE(display->bankText->gameObject().activeSelf());
    EXPECT_EQ(display->panel->alpha(), 0);
    EXPECT_FLOAT_EQ(display->scorePanel->localScale().x, 1);
    // A hit that banks nothing (no drift in progress) shows no points.
    race->HitCargo(0);
    Engine::Frame();
    EXPECT_FALSE(display->bankText->gameObject().activeSelf());
}

TEST_F(RaceDriftDisplayTest, TheBadgeScoreAndPraiseNeverOverlapAndSitBelowTheTopBar) {
    const Rect badge = display->multiplierBadge->worldRect();
    const Rect score = display->scoreText->GetComponent<RectTransform>()->worldRect();
    const Rect praise = display->descriptionText->GetComponent<RectTransform>()->worldRect();
    EXPECT_FALSE(badge.Overlaps(score));
    EXPECT_FALSE(badge.Overlaps(praise));
    EXPECT_FALSE(score.Overlaps(praise));
    const Rect panel = display->panel->GetComponent<RectTransform>()->worldRect();
    // These objects are looked up by name, so renaming one in the screen builder means changing
    // this list too; the streamed name tells which one a failure concerns.
    for (const char* topBar :
         {"ScorePanel", "CargoHealth", "PauseButton", "RaceProgress", "TargetHouseCounter"})
        EXPECT_FALSE(panel.Overlaps(GameObject::Find(topBar)->GetComponent<RectTransform>()->worldRect()))
            << topBar;
}

} // namespace
