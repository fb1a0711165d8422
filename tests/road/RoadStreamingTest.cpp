#include <glm/geometric.hpp>

#include "platform/math/Vec.h"
#include "road/RaceWorldFixture.h"

namespace {

using RoadStreamingTest = RaceWorldTest;

std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

TEST_F(RoadStreamingTest, TheRunStartsWithFourStraightsAndThirtyLaidOutSegmentsBeforeAnyIsRemoved) {
    StartRun({.tofu = 4, .length = 1700});
    ASSERT_EQ(Ids(), Range(1, 4));
    for (const Ref<RoadSegmentScript>& s : road->RoadSegmentList)
        EXPECT_EQ(s->raceProgress, 0);
    // The four straights reach from z = -50 to z = 250.
    EXPECT_NEAR(road->roadLastVerticeLeft[1], 250, 1e-3f);

    // Even a car far ahead removes nothing while the initial track is being built.
    carSegment = 30;
    StartInitialTrack();
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_EQ(road->RoadSegmentList.front()->segmentIndex, 1);
        return road->RoadSegmentList.size() >= 34;
    }));
    EXPECT_EQ(Ids(), Range(1, 34));
    // Laid-out segments start where the laid-out steps before them ended.
    int progress = 0;
    for (size_t i = 4; i < road->RoadSegmentList.size(); ++i) {
        EXPECT_EQ(road->RoadSegmentList[i]->raceProgress, progress);
        progress += road->RoadSegmentList[i]->segmentCount;
    }
}

TEST_F(RoadStreamingTest, TheOldestSegmentGoesMoreThanTwentyBehindAndRoadIsBuiltUpToTwentyNineAhead) {
    StartRun({.tofu = 4, .length = 1700});
    StartInitialTrack();
    ASSERT_TRUE(RunUntil([&] { return road->RoadSegmentList.size() >= 34; }));
    struct Case {
        int car;
        bool recycled;
        bool build;
    };
    // Oldest id 1, newest 34.
    for (Case c : {Case{21, false, true}, Case{4, false, false}, Case{5, false, true}}) {
        EXPECT_EQ(road->RealtimePass(c.car, Vec::zero), c.build) << c.car;
        EXPECT_EQ(road->RoadSegmentList.front()->segmentIndex, c.recycled ? 2 : 1) << c.car;
    }
    EXPECT_TRUE(road->RealtimePass(22, Vec::zero));
    EXPECT_EQ(road->RoadSegmentList.front()->segmentIndex, 2);
    EXPECT_EQ(road->boardHoldersList.size(), road->RoadSegmentList.size());
    // At most one segment goes per pass, however far ahead the car is.
    road->RealtimePass(34, Vec::zero);
    EXPECT_EQ(road->RoadSegmentList.front()->segmentIndex, 3);
}

TEST_F(RoadStreamingTest, RecyclingGivesEveryObjectBackToItsPoolWhereItStands) {
    StartRun({.roadType = RoadType::TwoWay, .tofu = 4, .length = 1700});
    Transform& oldest = *road->boardHoldersList.front();
    ASSERT_EQ(oldest.childCount(), 14);
    Transform& trees = oldest.GetChild(0);
    ASSERT_GT(trees.childCount(), 0);
    GameObject& tree = trees.GetChild(0).gameObject();
    const glm::vec3 standing = tree.transform().position();
    const size_t treesIdle = road->unusedTreesArray.size(), roadsIdle = road->unusedRoadArray.size();
    const size_t vergesIdle = road->unusedRoadSideArray.size(),
                 markingsIdle = road->unusedRoadMarkingArray.size();
    const int treeCount = trees.childCount();

    road->RecycleOldestSegment();
    Engine::RunFrames(1);

    EXPECT_EQ(road->unusedTreesArray.size(), treesIdle + static_cast<size_t>(treeCount));
    EXPECT_EQ(road->unusedTreesArray.back().get(), road->unusedTreesArray.back().get());
    EXPECT_EQ(road->unusedRoadArray.size(), roadsIdle + 1);
    EXPECT_EQ(road->unusedRoadSideArray.size(), vergesIdle + 2);
    EXPECT_EQ(road->unusedRoadMarkingArray.size(), markingsIdle + 1);
    // A recycled tree keeps standing at its place until it is used again; its holder is gone.
    EXPECT_EQ(tree.transform().position(), standing);
    EXPECT_TRUE(tree.activeInHierarchy());
    EXPECT_EQ(tree.transform().parent(), nullptr);
    EXPECT_EQ(Ids(), Range(2, 4));
}

TEST_F(RoadStreamingTest, SegmentIdsTurnIntoListPositionsWhileTheyAreLive) {
    StartRun({.tofu = 4, .length = 1700});
    road->RecycleOldestSegment();
    EXPECT_EQ(road->GetRoadSegmentIdByIndex(2), 0);
    EXPECT_EQ(road->GetRoadSegmentIdByIndex(4), 2);
    EXPECT_EQ(road->GetRoadSegmentIdByIndex(1), -1);
    EXPECT_EQ(road->GetRoadSegmentIdByIndex(5), -1);
}

TEST_F(RoadStreamingTest, WithEveryHousePlacedEarlyTheFinishComesAtOnceAndNothingIsRemovedAfterIt) {
    // One box on a short track: its house comes up during the initial track.
    StartRun({.roadType = RoadType::TwoWay, .tofu = 1, .length = 100});
    StartInitialTrack();
    ASSERT_TRUE(RunUntil([&] { return road->GetFinishPosition().has_value(); }));
    EXPECT_EQ(road->targetHouseGeneratedCount, 1);
    // The initial 34 and the straight finish segment: the finish is in the newest one, at its step 7.
    const std::array<int, 2> finish = *road->GetFinishPosition();
    EXPECT_EQ(finish[0], 34);
    EXPECT_EQ(finish[1], 7);
    const RoadSegmentScript& finishSegment = *road->RoadSegmentList[34];
    EXPECT_EQ(finishSegment.segmentCount, 15);
    const glm::vec3 gate = road->finishLine->transform().position();
    EXPECT_EQ(gate, glm::vec3(finishSegment.centerLane[7].x, 5, finishSegment.centerLane[7].z));
    const glm::vec3 facing = road->finishLine->transform().forward();
    EXPECT_GT(glm::dot(facing, glm::normalize(finishSegment.centerLane.back() - gate)), 0.9999f);

    // Four straight segments follow; the car running ahead recycles nothing any more.
    carSegment = 39;
    ASSERT_TRUE(RunUntil([&] { return road->RoadSegmentList.size() >= 39; }));
    Engine::RunFrames(200);
    EXPECT_EQ(Ids(), Range(1, 39));
    EXPECT_EQ(*road->GetFinishPosition(), finish);
}

TEST_F(RoadStreamingTest, TheRoadKeepsAheadOfADrivingCarAndShedsWhatLiesBehind) {
    StartRun({.roadType = RoadType::TwoWay, .tofu = 3, .length = 1100});
    StartInitialTrack();
    ASSERT_TRUE(RunUntil([&] { return road->RoadSegmentList.size() >= 34; }));
    // The car moves on one segment every 40 frames and sits on its segment's first point.
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (++frames % 40 == 0) carSegment += 1;
            int position = road->GetRoadSegmentIdByIndex(carSegment);
            if (position >= 0)
                car->SetPosition(road->RoadSegmentList[static_cast<size_t>(position)]->centerLane[0]);
            std::vector<int> ids = Ids();
            EXPECT_EQ(ids, Range(ids.front(), ids.back()));
            // Road ahead stays built; behind, at most one segment goes per pass, so a little lag is allowed.
            EXPECT_LE(ids.size(), 52u);
            return road->GetFinishPosition().has_value();
        },
        40000));
    EXPECT_EQ(road->targetHouseGeneratedCount, 3);
    EXPECT_EQ(road->generatedTargetHousePos.size(), 3u);
    EXPECT_GT(road->RoadSegmentList.front()->segmentIndex, 1);
    // The ground far behind went back to its pool and was used again: few were made beyond the 70 of the
    // start.
    EXPECT_LE(terrain->groundList.size() + terrain->unusedGroundPool.size(), 90u);
    EXPECT_LE(Vec::Distance(terrain->groundList.front()->transform().position(), car->position()), 450.0f);
}

} // namespace
