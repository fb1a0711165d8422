/*
 * Checks the state that a run's settings leave in the generator before the race goes on: house
 * spacing, values per road kind and difficulty, and filled pools. Each case starts a new run and
 * reads the public fields. The road width and the debug lists are static, so they outlive a
 * generator, and one test starts two runs in a row to show what passes from one to the next.
 */
#include "road/RaceWorldFixture.h"

namespace {

using RoadSetupTest = RaceWorldTest;

TEST_F(RoadSetupTest, HousesAreSpacedOverTheTrackByTheRequiredTofu) {
    struct Case {
        int length, tofu, interval;
    };
    // The intervals agree with (length - 10) / tofu in whole numbers: 440 / 4 = 110, 440 / 1 = 440
    // and 1090 / 3 = 363, with the remainder dropped.
    for (Case c : {Case{450, 4, 110}, Case{450, 1, 440}, Case{1100, 3, 363}}) {
        StartRun({.tofu = c.tofu, .length = c.length});
        EXPECT_EQ(road->targetHouseInterval, c.interval) << c.length << "/" << c.tofu;
        EXPECT_EQ(road->unusedTargetHouseArray.size(), static_cast<size_t>(c.tofu));
        // The four straights count toward the first house.
        EXPECT_EQ(road->targetHouseNum, 60);
    }
}

TEST_F(RoadSetupTest, TheRoadKindSetsWidthLampsTrafficAndObstacleRhythm) {
    struct Case {
        RoadType type;
        int difficulty;
        float width;
        int lampInterval, trafficChance, maxPerLane, obstacleInterval, obstacleMinInterval, obstacleChance;
    };
    // On two-way roads the difficulty changes the obstacle values, while the four-way rows differ
    // only in traffic chance. A lamp interval of 30 or 8 puts a lamp on every 31st or 9th step.
    for (Case c : {Case{RoadType::OneWay, 3, 5, 30, 8, 1, 100, 50, 5},
                   Case{RoadType::TwoWay, 3, 10, 30, 20, 3, 40, 5, 50},
                   Case{RoadType::TwoWay, 2, 10, 30, 20, 3, 80, 20, 20},
                   Case{RoadType::TwoWay, 1, 10, 30, 10, 1, 100, 70, 5},
                   Case{RoadType::TwoWay, 0, 10, 30, 10, 1, 100, 80, 5},
                   Case{RoadType::FourWay, 3, 20, 8, 55, 1, 100, 50, 5},
                   Case{RoadType::FourWay, 2, 20, 8, 40, 1, 100, 50, 5},
                   Case{RoadType::FourWay, 1, 20, 8, 25, 1, 100, 50, 5}}) {
        StartRun({.roadType = c.type, .difficulty = c.difficulty});
        EXPECT_EQ(RoadGenerator::segmentWidth, c.width);
        EXPECT_EQ(road->lamppostInterval, c.lampInterval);
        EXPECT_EQ(road->trafficCarChance, c.trafficChance);
        EXPECT_EQ(road->maxTrafficPerLane, c.maxPerLane);
        EXPECT_EQ(road->obstacleInterval, c.obstacleInterval);
        EXPECT_EQ(road->obstacleMinInterval, c.obstacleMinInterval);
        EXPECT_EQ(road->obstacleChance, c.obstacleChance);
    }
}

TEST_F(RoadSetupTest, AFourWayRunLeavesItsWidthToTheNextRunsTreeBand) {
    StartRun({.roadType = RoadType::FourWay});
    // The near point comes from the width in force before the run sets its own: 8 belongs to a
    // width of 10 m, and 13 to the 20 m left by the four-way run.
    EXPECT_EQ(road->externalObjectsNearPoint, 8);
    StartRun({.roadType = RoadType::TwoWay});
    EXPECT_EQ(road->externalObjectsNearPoint, 13);
    // The debug lists hold this run's segments only.
    EXPECT_EQ(RoadGenerator::debugRoadSegmentLength, (std::vector<int>{15, 15, 15, 15}));
    EXPECT_EQ(RoadGenerator::debugRoadSegmentAngle, (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(RoadSetupTest, ThePoolsAreFilledAndWaitOutOfSight) {
    StartRun({.roadType = RoadType::TwoWay, .biome = Biome::Desert});
    EXPECT_EQ(road->unusedBillboardsArray.size(), 10u);
    EXPECT_EQ(road->externalObjectsChance, 5);
    EXPECT_EQ(road->unusedRoadSignsArray.size(), 25u);
    EXPECT_EQ(road->unusedObstacleRockArray.size(), 25u);
    EXPECT_EQ(road->finishLine->transform().position(), RoadGenerator::kParkedFinishPosition);
    for (const Ref<GameObject>& house : road->unusedTargetHouseArray)
        EXPECT_EQ(house->transform().position(), RoadGenerator::kParkedHousePosition);
    for (const Ref<GameObject>& sign : road->unusedRoadSignsArray)
        EXPECT_EQ(sign->transform().position(), RoadGenerator::kParkedPosition);
    StartRun({.roadType = RoadType::TwoWay, .biome = Biome::Grass});
    EXPECT_TRUE(road->unusedBillboardsArray.empty());
    // The tree kind is drawn from the first two types, so either one is right.
    EXPECT_TRUE(road->treeObject == road->treeTypes[0] || road->treeObject == road->treeTypes[1]);
}

} // namespace
