/*
 * Holds the rules for experience, money, tofu, missions, rewards and stored progress to
 * written-out numbers, many of them at the ends of the int and float ranges. Where a test loops
 * over a table, part of the row is streamed into the failure message so that the failing row can
 * be told. The two checks on stored data begin with an honest value that must pass, then spoil a
 * fresh copy for each row and look for a fragment of the reported problem. No fixture or store is
 * involved; the limits are passed in as arguments.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "state/ProgressRules.h"

namespace {

using namespace ProgressRules;

// The figures fit a level cost of 500 x level x level: 500 at level 1, 2000 at level 2. From level
// 1 a gain of 3000 pays 500 and leaves 2500; that would cover level 2 as well, yet one call raises
// one level only. The next call pays the 2000 and leaves 500.
TEST(ProgressRulesTest, ExperienceCompletesAtMostOneLevelAndNeverPassesTheHighest) {
    struct Case {
        std::int32_t level;
        float exp;
        int gained;
        Experience after;
    } cases[] = {
        {1, 0, 499, {1, 499, false}},
        {1, 0, 500, {2, 0, true}},
        {1, 0, 1200, {2, 700, true}},
        {1, 0, 3000, {2, 2500, true}}, // the surplus stays
        {2, 2500, 0, {3, 500, true}},  // and a gain of 0 completes the next level
        {kMaxPlayerLevel, 0, INT_MAX, {kMaxPlayerLevel, static_cast<float>(INT_MAX), false}},
    };
    // In the highest-level row experience piles up without a level-up. INT_MAX has no exact float,
    // so the expected value is 2147483648, the result of the cast.
    for (const Case& c : cases) {
        Experience after = GainExperience(c.level, c.exp, c.gained);
        EXPECT_EQ(after.level, c.after.level) << c.level << " + " << c.gained;
        EXPECT_EQ(after.exp, c.after.exp) << c.level << " + " << c.gained;
        EXPECT_EQ(after.levelUp, c.after.levelUp) << c.level << " + " << c.gained;
    }
    EXPECT_EQ(LvlUpFactor(3), 4500);
    // 2146592000 is 500 x 2072 x 2072. The next level would need 2148664500, which does not fit an
    // int, so from there on the factor stays at INT_MAX.
    EXPECT_EQ(LvlUpFactor(kMaxPlayerLevel), 2146592000);
    EXPECT_EQ(LvlUpFactor(kMaxPlayerLevel + 1), INT_MAX);
    EXPECT_EQ(LvlUpFactor(1'000'000'000), INT_MAX);
}

TEST(ProgressRulesTest, MoneyCountersAndTofuStayInsideTheirRanges) {
    struct Money {
        std::int32_t balance, amount;
        // Empty when the spending is refused: 100 - 100 gives 0, but 100 - 101 gives no balance at
        // all. A gain is capped at INT_MAX, and it is accepted on a negative balance, so -5000 +
        // 100 is -4900.
        std::optional<std::int32_t> after;
    } money[] = {
        {100, -50, 50},
        {100, -100, 0},
        {100, -101, std::nullopt},
        {0, INT_MIN, std::nullopt},
        {INT_MAX - 5, 10, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {-5000, 100, -4900},
    };
    for (const Money& c : money)
        EXPECT_EQ(MoneyAfter(c.balance, c.amount), c.after) << c.balance << " + " << c.amount;

    EXPECT_EQ(CountOneMore(41), 42);
    EXPECT_EQ(CountOneMore(INT_MAX), INT_MAX);

    // Each row feeds the same stock and amount to both functions: 8 + 5 = 13 is cut to the
    // capacity of 10, while 8 - 5 leaves 3. Spending more than the stock ends at 0. A batch does
    // not lift a negative stock to 0: INT_MIN + INT_MAX stays -1.
    struct Tofu {
        std::int32_t stock, amount, capacity, afterBatch, afterSpending;
    } tofu[] = {
        {8, 5, 10, 10, 3},
        {10, 5, 10, 10, 5},
        {2, 5, 10, 7, 0},
        {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MIN, INT_MAX, 10, -1, 0},
    };
    for (const Tofu& c : tofu) {
        EXPECT_EQ(TofuAfterBatch(c.stock, c.amount, c.capacity), c.afterBatch) << c.stock;
        EXPECT_EQ(TofuAfterSpending(c.stock, c.amount), c.afterSpending) << c.stock;
    }
}

TEST(ProgressRulesTest, MissionKindsAndSizesFollowTheOfficeAndTheCap) {
    // Offices 1 to 4 have bounds of their own; 0 and 6 get the same 24 as office 5.
    const std::pair<int, int> bounds[] = {{1, 4}, {2, 6}, {3, 12}, {4, 18}, {5, 24}, {6, 24}, {0, 24}};
    for (auto [office, bound] : bounds)
        EXPECT_EQ(TemplateBound(office), bound) << office;

    EXPECT_EQ(MissionCap(4, 10), 4);
    EXPECT_EQ(MissionCap(40, 8), 8);
    // The first two lengths end at 5 and 10 tofu unless the cap is lower, and the third runs up to
    // the cap itself: cap 8 cuts the second length to 5..8, cap 20 gives the third 7..20. The rows
    // use only indices below LengthChoices(cap).
    struct Size {
        int cap, lengthIndex;
        MissionSize size;
    } sizes[] = {
        {4, 0, {1, 4, 500}},  {8, 0, {1, 5, 500}},    {8, 1, {5, 8, 1100}},
        {20, 0, {1, 5, 500}}, {20, 1, {5, 10, 1100}}, {20, 2, {7, 20, 1700}},
    };
    for (const Size& c : sizes) {
        MissionSize size = SizeFor(c.cap, c.lengthIndex);
        EXPECT_EQ(size.minTofu, c.size.minTofu) << c.cap << "/" << c.lengthIndex;
        EXPECT_EQ(size.maxTofu, c.size.maxTofu) << c.cap << "/" << c.lengthIndex;
        EXPECT_EQ(size.length, c.size.length) << c.cap << "/" << c.lengthIndex;
    }
    // The steps lie just past 5 and 10, where the first two sizes end: cap 6 opens the second
    // length, cap 11 the third.
    const std::pair<int, int> choices[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {80, 3}};
    for (auto [cap, count] : choices)
        EXPECT_EQ(LengthChoices(cap), count) << cap;
    EXPECT_EQ(FirstBoardSize().maxTofu, 2);
}

TEST(ProgressRulesTest, RewardsNeverOverflowWhateverTheyAreGiven) {
    EXPECT_EQ(MissionReward(2, 1, 500, 1, 10), 410);
    // The nearest tens, 2147483650 and -2147483650, do not fit an int, so the results are the last
    // tens inside the range, 2147483640 and -2147483640.
    EXPECT_EQ(RoundToTens(INT_MAX), INT_MAX - 7);
    EXPECT_EQ(RoundToTens(INT_MIN), INT_MIN + 8);
    // 2147483520 is the largest float below 2^31. INT_MAX as a float would become 2^31, which no
    // longer converts to an int, so huge rewards end here, and at the negative counterpart below.
    EXPECT_EQ(MissionReward(INT_MAX, 3, 1700, 1, 20), 2147483520);
    EXPECT_EQ(MissionReward(INT_MIN, 1, 500, 1, 10), -2147483520);
    EXPECT_EQ(MissionReward(1, INT_MAX, INT_MAX, INT_MAX, 20), 2147483520);
    // Ordered comparisons with NaN are false, so clamping by comparison alone can let it through;
    // the expected reward is 0.
    EXPECT_EQ(MissionReward(1, 1, 500, 1, std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(ProgressRulesTest, AStoredMissionMustBeOneTheGameCouldHaveMade) {
    MissionLimits limits; // up to 20 tofu, level 1, a bonus of 10 everywhere
    VarKeeper::Mission honest(Biome::Desert, RoadType::TwoWay, false, true, 1);
    honest.TofuRequired = 2;
    honest.TrackLength = 500;
    honest.Reward = 410;
    EXPECT_EQ(MissionProblem(honest, limits), std::nullopt);

    struct Case {
        const char* what;
        // A plain function pointer, so the lambda of a new row must capture nothing.
        void (*spoil)(VarKeeper::Mission&);
        const char* problem;
    } cases[] = {
        {"a flipped reward", [](VarKeeper::Mission& m) { m.Reward = -2147483238; }, "pays -2147483238"},
        {"a reward above the formula", [](VarKeeper::Mission& m) { m.Reward = 420; }, "pays 420 (200 to 410"},
        {"no tofu", [](VarKeeper::Mission& m) { m.TofuRequired = 0; }, "asks for 0 tofu"},
        {"negative tofu", [](VarKeeper::Mission& m) { m.TofuRequired = -5; }, "asks for -5 tofu"},
        {"the largest tofu", [](VarKeeper::Mission& m) { m.TofuRequired = INT_MAX; }, "asks for 2147483647"},
        {"more tofu than any car", [](VarKeeper::Mission& m) { m.TofuRequired = 21; }, "asks for 21 tofu"},
        {"an odd length", [](VarKeeper::Mission& m) { m.TrackLength = 600; }, "road of 600 steps"},
        {"no difficulty", [](VarKeeper::Mission& m) { m.TrackDifficulty = 0; }, "difficulty 0"},
        {"difficulty 4", [](VarKeeper::Mission& m) { m.TrackDifficulty = 4; }, "difficulty 4"},
        {"a removal mark", [](VarKeeper::Mission& m) { m.ToDelete = true; }, "marked as removed"},
    };
    for (const Case& c : cases) {
        VarKeeper::Mission spoilt = honest;
        c.spoil(spoilt);
        std::optional<std::string> problem = MissionProblem(spoilt, limits);
        // Asserted rather than expected, because the next line dereferences the optional.
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
    }

    // A higher player level and office bonus price the same mission higher.
    limits.playerLevel = 5;
    limits.maxRewardBonus = 20;
    honest.Reward = 900; // 200 + 2 x (50 + 200) = 700 at most
    EXPECT_TRUE(MissionProblem(honest, limits));
    honest.Reward = 700;
    EXPECT_EQ(MissionProblem(honest, limits), std::nullopt);
}

// At level 1 the bound is 500 + 2000 = 2500, so 2501 and 1e30 both come back as 2500. Infinity is
// not treated as a very large number: like NaN and negative values it becomes 0.
TEST(ProgressRulesTest, StoredExperienceIsHeldToWhatTwoLevelsNeed) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float exp;
        std::int32_t level;
        float held;
    } cases[] = {
        {700, 1, 700},
        {2500, 1, 2500},
        {2501, 1, 2500},
        {1e30f, 1, 2500},
        {inf, 1, 0},
        {-inf, 3, 0},
        {std::numeric_limits<float>::quiet_NaN(), 1, 0},
        {-3, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoldExperience(c.exp, c.level), c.held) << c.exp << " at level " << c.level;
    EXPECT_EQ(HoldToRange(13, 0, 8).value, 8);
    // `held` tells whether the value had to be changed: 13 in 0 to 8 was, while 8, on the bound
    // itself, was not.
    EXPECT_TRUE(HoldToRange(13, 0, 8).held);
    EXPECT_FALSE(HoldToRange(8, 0, 8).held);
    EXPECT_EQ(HoldToRange(-5, 0, 8).value, 0);
}

TEST(ProgressRulesTest, ASnapshotMustBeProgressTheGameCouldHaveMade) {
    SnapshotLimits limits;
    limits.officeLevels = limits.tofuLevels = limits.storageLevels = limits.garageLevels = 6;
    // One capacity for each of the six storage levels.
    limits.storageCapacities = {8, 15, 25, 40, 60, 80};
    limits.knownCars = {"toyota_carina", "kinu_hatch"};
    limits.activeCar = "toyota_carina";
    // Storage level 2 selects the second capacity, so 15 tofu is exactly the most allowed and 16
    // fails. At player level 4 the experience bound is 8000 + 12500 = 20500, which is why 20501 is
    // refused below.
    const Snapshot honest{4, 120, 9000, 15, 2, 3, 2, 2, {"toyota_carina", "kinu_hatch"}};
    EXPECT_EQ(SnapshotProblem(honest, limits), std::nullopt);
    Snapshot noCars = honest;
    noCars.cars.clear();
    EXPECT_EQ(SnapshotProblem(noCars, limits), std::nullopt) << "no car list keeps the owned cars";

    // The row with 1LL << 32 needs the full-width value in the message: cut to 32 bits it would be
    // 0, an acceptable sum.
    struct Case {
        const char* what;
        void (*spoil)(Snapshot&);
        const char* problem;
    } cases[] = {
        {"level 0", [](Snapshot& s) { s.playerLevel = 0; }, "player level 0"},
        {"level 10^9", [](Snapshot& s) { s.playerLevel = 1'000'000'000; }, "player level 1000000000"},
        {"experience -1", [](Snapshot& s) { s.playerExp = -1; }, "experience -1"},
        {"experience beyond two levels", [](Snapshot& s) { s.playerExp = 20501; }, "experience 20501"},
        {"money -5000", [](Snapshot& s) { s.totalMoney = -5000; }, "money -5000"},
        {"money past 32 bits", [](Snapshot& s) { s.totalMoney = 1LL << 32; }, "money 4294967296"},
        {"tofu beyond the storage", [](Snapshot& s) { s.totalTofu = 16; }, "tofu 16 is outside 0 to 15"},
        {"office level 7", [](Snapshot& s) { s.officeLevel = 7; }, "office level 7"},
        {"storage level 0", [](Snapshot& s) { s.storageLevel = 0; }, "storage level 0"},
        {"an unknown car", [](Snapshot& s) { s.cars.push_back("rocket"); }, "\"rocket\" is not one of"},
        {"without the car a restore drives", [](Snapshot& s) { s.cars = {"kinu_hatch"}; },
         "leave out \"toyota_carina\""},
    };
    for (const Case& c : cases) {
        Snapshot spoilt = honest;
        c.spoil(spoilt);
        std::optional<std::string> problem = SnapshotProblem(spoilt, limits);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
    }
}

} // namespace
