#include <set>
#include <string>

#include "RaceFixture.h"
#include "content/race/RaceScreenBuilder.h"
#include "office/FillBar.h"
#include "office/SkipAnimTouch.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceResults.h"
#include "race/RaceSceneChange.h"
#include "shell/AdManager.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "support/ScreenRects.h"
#include <algorithm>
#include <vector>

namespace {

// The counters of a finished run.
struct FinishedRun {
    int score = 0;
    int drift = 0;
    int cargoHealth = 100;
    int delivered = 0;
    int stars = 0;
    int coins = 0;
};

// The race screen as the race scene builds it, with a race driver and a mission of a known reward.
class RaceResultsTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        SceneManager::RegisterScene("RaceResultsTest", [this](Scene&) {
            parts = RaceScreenBuilder::Build();
            // No countdown: these runs are over before it would end.
            parts.raceInterface->countdownAnimator = nullptr;
            auto& driver = GameObject::Create("RaceManager").AddComponent<RaceManager>();
            driver.raceInterface = parts.raceInterface;
            parts.raceInterface->raceManager = driver;
        });
    }

    // Puts the player at a level, adds a mission of `tofu` boxes worth exactly `reward` and starts its run.
    void StartRun(int level, int tofu, int reward) {
        VarKeeper::SetPlayerLevel(level);
        VarKeeper::SetPlayerExp(0);
        const float bonus = std::stof(TextKeeper::GetUpgradeParam(
            "office", "reward_bonus", std::to_string(VarKeeper::GetOfficeLevel())));
        int length = 1;
        while (VarKeeper::MissionReward(tofu, 1, length, level, bonus) < reward)
            ++length;
        ASSERT_EQ(VarKeeper::MissionReward(tofu, 1, length, level, bonus), reward);
        VarKeeper::Mission mission(Biome::Grass, RoadType::TwoWay, false, false, 1);
        mission.TofuRequired = tofu;
        mission.TrackLength = length;
        VarKeeper::SetCurrentMission(VarKeeper::AddMission(mission));
        missionsBefore = VarKeeper::GetMissionsCount();
        moneyBefore = VarKeeper::GetPlayerMoney();
        SceneManager::LoadScene("RaceResultsTest");
        screen = parts.raceInterface;
        results = screen->raceResults.get();
        race = GameObject::Find("RaceManager")->GetComponent<RaceManager>();
        Engine::Frame();
        Engine::Frame();
    }

    // Ends the run with these counters at the finish.
    void Finish(const FinishedRun& run) {
        RaceManager::totalDriftScore = run.score;
        RaceManager::currentDriftScore = static_cast<float>(run.drift);
        RaceManager::currentDriftScoreRound = run.drift;
        RaceManager::cargoHealth = run.cargoHealth;
        RaceManager::tofuDelivered = run.delivered;
        RaceManager::starsCollected = run.stars;
        RaceManager::coinsCollected = run.coins;
        screen->RaceCompleted();
    }

    // Runs frames until the condition holds (at most a minute of game time).
    template <class Condition> bool RunUntil(Condition condition) {
        for (int i = 0; i < 3600 && !condition(); ++i)
            Engine::Frame();
        return condition();
    }

    static void Tap() {
        Input::InjectTouch(3, TouchPhase::Began, {200, 300});
        Engine::Frame();
        Input::InjectTouch(3, TouchPhase::Ended, {200, 300});
        Engine::Frame();
    }

    RaceScreenBuilder::Parts parts;
    RaceInterface* screen = nullptr;
    RaceResults* results = nullptr;
    RaceManager* race = nullptr;
    int missionsBefore = 0;
    int moneyBefore = 0;
};

TEST_F(RaceResultsTest, TheWorkedExamplePaysItsTotalsAndTheVideoPaysItsBonusOnce) {
    StartRun(5, 2, 1000);
    const int cloudSteps = PlayerPrefs::GetInt("progressCounter", 1);
    Finish({5000, 0, 80, 2, 10, 20});
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    // The paid run is pushed to the cloud save.
    EXPECT_EQ(PlayerPrefs::GetInt("progressCounter", 1), cloudSteps + 1);
    EXPECT_EQ(results->expTotalValue, 1275);
    EXPECT_EQ(results->coinTotalValue, 1150);
    EXPECT_EQ(results->expTotal->text(), "1\u00A0275");
    EXPECT_EQ(results->coinTotal->text(), "1\u00A0150");
    EXPECT_EQ(results->cargoHealthCompletedRace->text(), "80%");
    EXPECT_EQ(results->raceCompleteTitle->text(), TextKeeper::GetLocalizationValue("RACE_COMPLETE"));
    EXPECT_EQ(VarKeeper::GetPlayerLvl(), 5);
    EXPECT_FLOAT_EQ(VarKeeper::GetPlayerExp(), 1275);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("player_exp"), 1275);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), moneyBefore + 1150);
    EXPECT_EQ(VarKeeper::GetCompletedRaces(), 1);
    EXPECT_EQ(VarKeeper::GetMissionsCount(), missionsBefore - 1);
    // The offer shows the tens; the payment refunds the cargo penalty on top.
    EXPECT_NE(results->adText->text().find("+910 "), std::string::npos) << results->adText->text();
    EXPECT_NE(results->adText->text().find("+350 "), std::string::npos) << results->adText->text();
    EXPECT_EQ(results->adExpReward, 960);
    EXPECT_EQ(results->adCoinReward, 350);
    EXPECT_FALSE(results->skipAnimTouch->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] {
        return screen->canvasRaceComplete->transform()
            .Find("Panel/Buttons")
            ->gameObject()
            .activeInHierarchy();
    }));

    screen->AdReward();
    EXPECT_FALSE(results->adButton->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return VarKeeper::GetPlayerMoney() == moneyBefore + 1500; }));
    EXPECT_FLOAT_EQ(VarKeeper::GetPlayerExp(), 1275 + 960);
    EXPECT_EQ(results->expTotal->text(), "2\u00A0235");
    EXPECT_EQ(results->coinTotal->text(), "1\u00A0500");
    // The cargo's repair is shown only.
    EXPECT_EQ(results->cargoHealthCompletedRace->text(), "100%");
    EXPECT_EQ(RaceManager::cargoHealth, 80);
    EXPECT_EQ(PlayerPrefs::GetInt("progressCounter", 1), cloudSteps + 2);
    for (int i = 0; i < 300; ++i)
        Engine::Frame();
    // Once per window.
    screen->AdReward();
    for (int i = 0; i < 600; ++i)
        Engine::Frame();
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), moneyBefore + 1500);
    EXPECT_FLOAT_EQ(VarKeeper::GetPlayerExp(), 1275 + 960);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("player_exp"), 1275 + 960);
}

// A finished run and what it pays.
struct PaymentCase {
    const char* name;
    FinishedRun run;
    int expectedExp, expectedMoney, trashBoxes;
};

class RaceResultsPaymentTest : public RaceResultsTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(RaceResultsPaymentTest, EveryRunFinishesItsPayment) {
    const PaymentCase& c = GetParam();
    StartRun(1, 2, 1000);
    Finish(c.run);
    std::set<std::string> shownBonuses;
    ASSERT_TRUE(RunUntil([&] {
        shownBonuses.insert(results->coinBonus->text());
        return screen->resultsPaid();
    }));
    EXPECT_EQ(results->expTotalValue, c.expectedExp);
    EXPECT_EQ(results->coinTotalValue, c.expectedMoney);
    EXPECT_FLOAT_EQ(VarKeeper::GetPlayerExp(), static_cast<float>(c.expectedExp));
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), moneyBefore + c.expectedMoney);
    // Each box thrown into the trash adds its share of the truncated money bonus to the one shown.
    const int perBox = (c.expectedMoney - 1000) / (2 - c.run.delivered);
    for (int box = 1; box <= c.trashBoxes; ++box)
        EXPECT_TRUE(shownBonuses.count(NumberFormat::N0(perBox * box))) << perBox * box;
}

// d = 0: the money bonus is -0.8 C; score 0: an experience total of 0 still makes its one payment step.
INSTANTIATE_TEST_SUITE_P(
    Runs, RaceResultsPaymentTest,
    ::testing::Values(PaymentCase{"NothingDelivered", {1000, 0, 100, 0, 0, 0}, 100, 200, 2},
                      PaymentCase{"ScoreZero", {0, 0, 100, 1, 0, 0}, 0, 600, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class RaceResultsLevelUpTest : public RaceResultsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RaceResultsLevelUpTest, TheExperiencePaymentPaysExactlyItsAmountAcrossLevelUps) {
    const bool skip = GetParam();
    // At level 1, E = 2829 with everything delivered is 2829 + 141 + 30 = 3000 experience.
    StartRun(1, 1, 500);
    Finish({28290, 0, 100, 1, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return results->expTotalValue > 0; }));
    EXPECT_EQ(results->expTotalValue, 3000);
    if (skip) Tap();
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    // 500 to reach level 2, 2000 more to reach level 3, and 500 into it.
    EXPECT_EQ(VarKeeper::GetPlayerLvl(), 3);
    EXPECT_FLOAT_EQ(VarKeeper::GetPlayerExp(), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("player_lvl"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("player_exp"), 500);
    EXPECT_EQ(results->playerLevel->text(), TextKeeper::GetLocalizationValue("LEVEL") + " 3");
    EXPECT_EQ(results->playerExp->text(), "500 / 4500");
    EXPECT_TRUE(results->lvlUpArrow->activeSelf());
    // The bar's range follows the new level: 500 of 4500.
    const FillBar& bar = *results->expBar;
    EXPECT_NEAR(bar.transform().localPosition().x, -(bar.sizex - 500 * bar.sizex / 4500), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(WatchedOrSkipped, RaceResultsLevelUpTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Skipped" : "Watched"); });

TEST_F(RaceResultsTest, OneTapSkipsTheRestOfOneStageOnly) {
    StartRun(5, 2, 1000);
    // A drift of 5000 still running takes a second to count into the score.
    Finish({5000, 5000, 70, 2, 0, 0});
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    EXPECT_NE(results->totalDriftScoreRaceCompleteText->text(), "10\u00A0000");
    Tap();
    // The score stage ends at once...
    EXPECT_EQ(RaceManager::totalDriftScore, 10000);
    EXPECT_EQ(results->totalDriftScoreRaceCompleteText->text(), "10\u00A0000");
    // ...and the experience count of the next stage runs at its own pace.
    ASSERT_TRUE(RunUntil([&] { return results->expReward->text() != "0"; }));
    const std::string firstShown = results->expReward->text();
    EXPECT_NE(firstShown, "1\u00A0000");
    ASSERT_TRUE(RunUntil([&] { return results->expReward->text() == "1\u00A0000"; }));
    // A tap in the cargo count finishes that count, and the delivery scene after it still plays.
    ASSERT_TRUE(RunUntil([&] {
        return results->cargoHealthCompletedRace->text() != "100%" &&
               results->cargoHealthCompletedRace->text() != "70%";
    }));
    Tap();
    EXPECT_EQ(results->cargoHealthCompletedRace->text(), "70%");
    EXPECT_EQ(results->expBonus->text(), "-150");
    ASSERT_TRUE(RunUntil([&] {
        return results->tofuDeliveryCarAnimator->GetCurrentAnimatorStateInfo(0).IsName(
            "RaceCompleteTofuBoxThrow");
    }));
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), moneyBefore + 1000 + 50);
}

TEST_F(RaceResultsTest, TheOfficeButtonLeavesThePaidRunForTheOffice) {
    StartRun(1, 1, 500);
    Finish({1000, 0, 100, 1, 0, 0});
    Tap();
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    parts.raceInterface->canvasRaceComplete->transform()
        .Find("Panel/Buttons/Office")
        ->gameObject()
        .GetComponent<Button>()
        ->onClick()
        .Raise();
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name() == "OfficeScene"; }));
}

// Restart after a paid run: its mission has left the board, so there is nothing to drive again without
// taking a new order's tofu, whether the driven mission was the board's last or another one followed it.
class RaceResultsRestartTest : public RaceResultsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RaceResultsRestartTest, RestartAfterAPaidRunDrivesNothingUnloadedAndLeavesForTheOffice) {
    const bool anotherMissionFollows = GetParam();
    StartRun(1, 1, 500);
    if (anotherMissionFollows)
        VarKeeper::AddMission(VarKeeper::Mission(Biome::Desert, RoadType::OneWay, false, false, 1));
    std::vector<std::string> loaded;
    RaceSceneChange::SetLoader([&loaded](const std::string& scene) { loaded.push_back(scene); });
    Finish({1000, 0, 100, 1, 0, 0});
    Tap();
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    const int tofu = VarKeeper::GetTofuLevel();
    const int missions = VarKeeper::GetMissionsCount();
    parts.raceInterface->canvasRaceComplete->transform()
        .Find("Panel/Buttons/Restart")
        ->gameObject()
        .GetComponent<Button>()
        ->onClick()
        .Raise();
    EXPECT_EQ(loaded, std::vector<std::string>{"OfficeScene"});
    EXPECT_EQ(VarKeeper::GetTofuLevel(), tofu);
    EXPECT_EQ(VarKeeper::GetMissionsCount(), missions);
}

INSTANTIATE_TEST_SUITE_P(Board, RaceResultsRestartTest, ::testing::Bool());

struct RatingCase {
    int racesBefore;
    bool rated, offered;
};

class RaceResultsRatingTest : public RaceResultsTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RaceResultsRatingTest, TheOfferComesFromTheTwentiethRunUntilTheLinkWasOpened) {
    const RatingCase& c = GetParam();
    for (int i = 0; i < c.racesBefore; ++i)
        VarKeeper::IncreaseCompletedRaces();
    if (c.rated) PlayerPrefs::SetInt("RATE_THE_APP", 1);
    StartRun(1, 1, 500);
    Finish({1000, 0, 100, 1, 0, 0});
    Tap();
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    EXPECT_EQ(PlayerPrefs::GetInt("completed_races"), c.racesBefore + 1);
    EXPECT_EQ(results->rateTheApp->activeSelf(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Runs, RaceResultsRatingTest,
                         ::testing::Values(RatingCase{18, false, false}, RatingCase{19, false, true},
                                           RatingCase{40, false, true}, RatingCase{40, true, false}),
                         [](const auto& info) {
                             return "After" + std::to_string(info.param.racesBefore) + "Runs" +
                                    (info.param.rated ? "Rated" : "");
                         });

} // namespace

namespace {

// The results' video offer goes through the race scene's own ads component: a video watched to its end pays
// the bonus; the offer card is the button that asks for it.
TEST_F(RaceResultsTest, TheBonusVideoIsAskedForByTheOfferAndPaidThroughTheRaceScenesAds) {
    StartRun(5, 2, 1000);
    ASSERT_TRUE(AdManager::instance);
    EXPECT_EQ(AdManager::instance->raceInterface.get(), screen);
    Finish({5000, 0, 80, 2, 10, 20});
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    ASSERT_TRUE(RunUntil([&] { return results->adButton->activeInHierarchy(); }));
    results->adButton->GetComponent<Button>()->Press();
    EXPECT_EQ(AudioListener::volume(), 0) << "the game is silent while the video is prepared and shown";
    ASSERT_TRUE(RunUntil([] { return RewardedAds::isShowing(); }));
    ASSERT_TRUE(RunUntil([] { return !RewardedAds::isShowing(); }));
    ASSERT_TRUE(RunUntil([&] { return VarKeeper::GetPlayerMoney() == moneyBefore + 1500; }));
    EXPECT_EQ(AudioListener::volume(), 1);
}

} // namespace

namespace {

// The tallest band across the results card, from below its cargo row to above its table, where nothing is
// drawn, in units of the card's height.
float TallestBlankBand(GameObject& panel) {
    const Rect card = *ScreenRects::Seen(panel);
    const float top = static_cast<RectTransform*>(panel.transform().Find("CargoHealth"))->worldRect().y;
    const float bottom = static_cast<RectTransform*>(panel.transform().Find("Table"))->worldRect().yMax();
    std::vector<std::pair<float, float>> spans; // (top, bottom) of everything drawn on the card
    for (Graphic* graphic : panel.GetComponentsInChildren<Graphic>()) {
        if (&graphic->gameObject() == &panel || graphic->color().a < 0.05f) continue;
        if (std::optional<Rect> seen = ScreenRects::Seen(graphic->gameObject()))
            spans.emplace_back(seen->yMax(), seen->y);
    }
    std::sort(spans.begin(), spans.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // Down from the cargo row: the lowest point covered so far, and the gap to the next thing below it.
    float covered = top, tallest = 0;
    for (auto [hi, lo] : spans) {
        if (lo >= covered || hi <= bottom) continue;
        tallest = std::max(tallest, std::min(covered, top) - std::max(hi, bottom));
        covered = std::min(covered, lo);
    }
    tallest = std::max(tallest, covered - bottom);
    return tallest / card.height;
}

// A run that lost a box: the title does not call it delivered, the cargo penalty counts straight down to its
// value, the delivery scene stays as the window's picture with nothing floating in a hole, and no blank band
// opens across the card, before or after the video.
TEST_F(RaceResultsTest, APartialRunIsTitledAsSuchAndItsWindowStaysWhole) {
    StartRun(1, 2, 1000);
    // E = 100; 80 % cargo costs 10 experience.
    Finish({1000, 0, 80, 1, 0, 0});
    int lowestShown = 0;
    ASSERT_TRUE(RunUntil([&] {
        lowestShown = std::min(lowestShown, std::stoi(results->expBonus->text()));
        return screen->resultsPaid();
    }));
    EXPECT_EQ(lowestShown, -10);
    EXPECT_EQ(results->raceCompleteTitle->text(), TextKeeper::GetLocalizationValue("RACE_PARTLY_DELIVERED"));
    EXPECT_NE(results->raceCompleteTitle->text(), TextKeeper::GetLocalizationValue("RACE_COMPLETE"));
    GameObject& panel = screen->canvasRaceComplete->transform().Find("Panel")->gameObject();
    ASSERT_TRUE(
        RunUntil([&] { return panel.transform().Find("Buttons")->gameObject().activeInHierarchy(); }));
    for (int i = 0; i < 60; ++i)
        Engine::Frame();
    EXPECT_TRUE(results->deliveryTofuGroupAnimator->gameObject().activeInHierarchy());
    EXPECT_FALSE(results->rewardForTofuDeliveredAnim->gameObject().activeInHierarchy());
    EXPECT_TRUE(ScreenRects::Seen(results->tofuHouseFillBar->gameObject()));
    EXPECT_TRUE(ScreenRects::Seen(results->tofuTrashFillBar->gameObject()));
    EXPECT_LT(TallestBlankBand(panel), 0.04f);
    screen->AdReward();
    ASSERT_TRUE(RunUntil([&] { return VarKeeper::GetPlayerMoney() > moneyBefore + 600; }));
    for (int i = 0; i < 60; ++i)
        Engine::Frame();
    EXPECT_LT(TallestBlankBand(panel), 0.04f);
}

// The totals shown after the video are the whole amounts paid: a bonus below zero with a fraction (the cargo
// penalty of a 99 % cargo) must not round the new total one below the payment.
TEST_F(RaceResultsTest, TheTotalsAfterTheVideoAreWhatIsPaid) {
    StartRun(1, 2, 1000);
    // E = 100.5; the cargo costs 0.5025 and one box 400 coins: 100 experience and 600 coins are paid; the
    // video adds 60 and 700.
    Finish({1005, 0, 99, 1, 0, 0});
    Tap();
    ASSERT_TRUE(RunUntil([&] { return screen->resultsPaid(); }));
    EXPECT_EQ(results->expTotal->text(), "100");
    EXPECT_EQ(results->adExpReward, 60);
    EXPECT_EQ(results->adCoinReward, 700);
    screen->AdReward();
    ASSERT_TRUE(RunUntil([&] { return VarKeeper::GetPlayerMoney() == moneyBefore + 1300; }));
    EXPECT_FLOAT_EQ(VarKeeper::GetPlayerExp(), 160);
    EXPECT_EQ(results->expTotal->text(), "160");
    EXPECT_EQ(results->coinTotal->text(), NumberFormat::N0(1300));
    EXPECT_EQ(results->expTotalValue, 160);
}

} // namespace
