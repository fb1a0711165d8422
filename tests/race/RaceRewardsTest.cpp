/*
 * Checks the sums behind a race's pay with plain numbers, without a scene or a running frame. A
 * score becomes base experience E, and the penalties, bonuses and ad offers build on E or on the
 * reward C. Penalties come back negative, so a total is a simple sum, and the truncation to whole
 * numbers is tested along with the shares.
 */
#include <gtest/gtest.h>

#include "race/RaceRewards.h"

namespace {

using namespace RaceRewards;

TEST(RaceRewardsTest, TheWorkedExampleGives1275Experience1150MoneyAndTheAdOffer) {
    // Score 5000, reward 1000, cargo at 80 %, both boxes delivered, 10 stars, 20 coins, level 5.
    const float E = BaseExperience(5000), C = 1000;
    EXPECT_FLOAT_EQ(E, 500);
    EXPECT_FLOAT_EQ(CargoPenalty(E, 80), -50);
    EXPECT_FLOAT_EQ(UndeliveredPenalty(C, 2, 2), 0);
    EXPECT_FLOAT_EQ(AllDeliveredMoney(C), 50);
    EXPECT_EQ(AllDeliveredExperience(E, 5), 25 + 750);
    // The parts are added as floats and truncated once, apart from E: -50 + 775 + 50 = 775, which
    // with 500 makes 1275.
    const float expBonus = CargoPenalty(E, 80) + AllDeliveredExperience(E, 5) + StarExperience(E, 10);
    const float coinBonus = UndeliveredPenalty(C, 2, 2) + AllDeliveredMoney(C) + CoinMoney(C, 20);
    EXPECT_EQ(static_cast<int>(E) + static_cast<int>(expBonus), 1275);
    EXPECT_EQ(static_cast<int>(C) + static_cast<int>(coinBonus), 1150);
    // 912 by the tens rule shows as 910; the refund of the cargo penalty makes the payment 960.
    EXPECT_EQ(AdExperienceOffer(E, 10, 5), 910);
    EXPECT_EQ(AdMoneyOffer(C, 20), 350);
}

TEST(RaceRewardsTest, NothingDeliveredCostsFourFifthsOfTheReward) {
    EXPECT_FLOAT_EQ(UndeliveredPenalty(1000, 0, 2), -800);
    // The four fifths are spread over the boxes: 3 of 4 missing cost 1000 x 0.8 x 3/4 = 600.
    EXPECT_FLOAT_EQ(UndeliveredPenalty(1000, 1, 4), -600);
    EXPECT_FLOAT_EQ(UndeliveredPenalty(1000, 4, 4), 0);
}

TEST(RaceRewardsTest, AScoreOfZeroIsWorthNothingButTheLevelPart) {
    const float E = BaseExperience(0);
    EXPECT_FLOAT_EQ(E, 0);
    EXPECT_FLOAT_EQ(CargoPenalty(E, 30), 0);
    EXPECT_FLOAT_EQ(StarExperience(E, 12), 0);
    EXPECT_EQ(AllDeliveredExperience(E, 3), 30 * 9);
    EXPECT_EQ(AdExperienceOffer(E, 12, 1), 30);
}

TEST(RaceRewardsTest, TheLevelPartOfTheAllDeliveredBonusDropsAtLevelsTenAndTwenty) {
    struct Case {
        int level, levelPart;
    };
    // The level part is a factor times the level squared. The factor falls from 30 to 10 to 3, so
    // level 9 gives 2430 and level 10 just 1000.
    for (const Case& c :
         {Case{1, 30}, Case{9, 30 * 81}, Case{10, 10 * 100}, Case{19, 10 * 361}, Case{20, 3 * 400}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(AllDeliveredExperience(0, c.level), c.levelPart);
        // 5 % of E, truncated, comes on top.
        EXPECT_EQ(AllDeliveredExperience(399, c.level), c.levelPart + 19);
    }
}

TEST(RaceRewardsTest, SharesThatComeOutWholeStayWholeBeforeTheyAreTruncated) {
    // In single precision 240 / 100 x 50 is a hair above 120, and the penalty a hair short of -60.
    EXPECT_EQ(static_cast<int>(CargoPenalty(240, 50)), -60);
    EXPECT_EQ(static_cast<int>(UndeliveredPenalty(510, 1, 3)), -272);
    EXPECT_EQ(static_cast<int>(StarExperience(230, 10)), 23);
    EXPECT_EQ(AdExperienceOffer(230, 0, 1), 100); // 69 + 30 = 99
    EXPECT_EQ(AllDeliveredExperience(1180, 1), 59 + 30);
}

TEST(RaceRewardsTest, TheTensRuleRoundsSixToNineUp) {
    // A last digit of 5 goes down, unlike in ordinary rounding: 915 gives 910, and 5 gives 0.
    for (auto [n, tens] :
         {std::pair{915, 910}, {916, 920}, {910, 910}, {919, 920}, {5, 0}, {6, 10}, {0, 0}}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TensRule(n), tens);
    }
}

} // namespace
