#include <cmath>

#include "road/RoadFixture.h"

namespace {

using RoadLayoutTest = RoadTest;

TEST_F(RoadLayoutTest, ATurnThatWouldPassTheHeadingLimitIsMirroredOrCutToTheLimit) {
    struct Case {
        float heading;
        float limitTurn; // the turn that ends exactly on the crossed limit
    };
    for (Case c : {Case{80, 10}, Case{-90, 0}, Case{90, 0}}) {
        RoadGenerator& road = MakeGenerator();
        road.targetHouseInterval = 1000;
        int cut = 0, total = 400;
        for (int i = 0; i < total; ++i) {
            road.roadSegmentCurrentAngle = c.heading;
            RoadGenerator::SegmentLayout layout = road.LayOutNextSegment();
            float after = c.heading + layout.angle;
            EXPECT_GE(after, -90.0f) << c.heading;
            EXPECT_LE(after, 90.0f) << c.heading;
            EXPECT_GE(std::abs(layout.angle), 0.0f);
            EXPECT_LE(std::abs(layout.angle), 90.0f);
            if (layout.angle == c.limitTurn) ++cut;
        }
        // From 80 degrees a right turn overshoots when it is above 10 (80 of 89 degrees of right turns), and
        // half of the overshoots are cut: about 22 percent. From either limit every turn that way overshoots.
        float expected = c.heading == 80 ? 0.5f * 0.5f * 80 / 89 : 0.25f;
        EXPECT_NEAR(static_cast<float>(cut) / total, expected, 0.06f) << c.heading;
    }
}

TEST_F(RoadLayoutTest, FromTheLowerLimitALeftTurnBecomesItsMirrorOrNothing) {
    RoadGenerator& road = MakeGenerator();
    road.targetHouseInterval = 1000;
    road.roadSegmentMinAngle = road.roadSegmentMaxAngle = 1;
    int none = 0;
    for (int i = 0; i < 400; ++i) {
        road.roadSegmentCurrentAngle = -90;
        float a = road.LayOutNextSegment().angle;
        // A drawn +1 passes unchanged; a drawn -1 becomes +1 or 0.
        ASSERT_TRUE(a == 1.0f || a == 0.0f) << a;
        none += a == 0.0f;
    }
    EXPECT_NEAR(none / 400.0f, 0.25f, 0.06f);
}

TEST_F(RoadLayoutTest, RandomSegmentsAreFiveToFourteenStepsAndCountTowardTheNextHouse) {
    RoadGenerator& road = MakeGenerator();
    road.targetHouseInterval = 1'000'000;
    road.targetHouseTotalCount = 1;
    std::vector<int> seen(16, 0);
    int counted = 0;
    for (int i = 0; i < 500; ++i) {
        int length = road.LayOutNextSegment().length;
        ASSERT_GE(length, 5);
        ASSERT_LE(length, 14);
        ++seen[length];
        counted += length;
    }
    EXPECT_GT(seen[5], 0);
    EXPECT_GT(seen[14], 0);
    EXPECT_EQ(road.targetHouseNum, counted);
    EXPECT_FALSE(road.nowPutTargetHouse);
}

TEST_F(RoadLayoutTest, AHouseSegmentUndoesTheHeadingOverFifteenSteps) {
    RoadGenerator& road = MakeGenerator();
    road.targetHouseInterval = 110;
    road.targetHouseTotalCount = 2;
    road.targetHouseNum = 117;
    road.roadSegmentCurrentAngle = 63.5f;

    RoadGenerator::SegmentLayout layout = road.LayOutNextSegment();

    EXPECT_TRUE(road.nowPutTargetHouse);
    EXPECT_EQ(layout.length, 15);
    EXPECT_EQ(layout.angle, -63.5f);
    // The house segment's own 15 steps count toward the next house.
    EXPECT_EQ(road.targetHouseNum, 117 - 110 + 15);
}

TEST_F(RoadLayoutTest, NoHouseSegmentOnceEveryHouseIsPlacedOrBeforeTheIntervalIsReached) {
    struct Case {
        int num, interval, generated, total;
    };
    for (Case c : {Case{110, 110, 2, 2}, Case{109, 110, 0, 2}}) {
        RoadGenerator& road = MakeGenerator();
        road.targetHouseNum = c.num;
        road.targetHouseInterval = c.interval;
        road.targetHouseGeneratedCount = c.generated;
        road.targetHouseTotalCount = c.total;
        RoadGenerator::SegmentLayout layout = road.LayOutNextSegment();
        EXPECT_FALSE(road.nowPutTargetHouse);
        EXPECT_EQ(road.targetHouseNum, c.num + layout.length);
    }
}

TEST_F(RoadLayoutTest, TheTreeBandStartsFromTheRoadWidthThePreviousRunLeft) {
    // The near point is taken from the static widths when the generator is made, before Initial changes them.
    struct Case {
        float previousWidth;
        int nearPoint;
    };
    for (Case c : {Case{10, 8}, Case{5, 5}, Case{20, 13}}) {
        RoadGenerator::segmentWidth = c.previousWidth;
        EXPECT_EQ(MakeGenerator().externalObjectsNearPoint, c.nearPoint) << c.previousWidth;
    }
}

} // namespace
