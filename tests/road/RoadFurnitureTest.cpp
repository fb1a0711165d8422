#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/math/Vec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "road/RaceWorldFixture.h"
#include "road/RoadFurniture.h"

namespace {

using RoadFurnitureTest = RaceWorldTest;

// Child holder k (0 trees, 4 lampposts, 8 signs, 10 to 13 obstacles) of segment i.
Transform& Holder(RoadGenerator& road, size_t segment, int child) {
    return road.boardHoldersList[segment]->GetChild(child);
}

// The step count runs on across segments, so the four straights cover steps 1 to 60. With a lamp
// every 9 steps they fall on 9, 18, 27, 36, 45 and 54, which gives 1, 2, 2 and 1 per straight.
// Every 31 steps gives only step 31, the first step of the third straight, as 62 lies past the
// end.
TEST_F(RoadFurnitureTest, LamppostsStandEveryThirtyOneStepsOnTwoWayRoadsAndEveryNineOnFourWay) {
    struct Case {
        RoadType type;
        std::vector<int> perSegment; // lampposts in each of the four straights
    };
    for (Case c : {Case{RoadType::OneWay, {0, 0, 0, 0}}, Case{RoadType::TwoWay, {0, 0, 1, 0}},
                   Case{RoadType::FourWay, {1, 2, 2, 1}}}) {
        StartRun({.roadType = c.type});
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Holder(*road, i, 4).childCount(), c.perSegment[i])
                << static_cast<int>(c.type) << " " << i;
    }
    // The first lamppost of a two-way run stands on the left at step 31: 1.2 m outside the left edge.
    StartRun({.roadType = RoadType::TwoWay});
    const Transform& lamp = Holder(*road, 2, 4).GetChild(0);
    EXPECT_NEAR(lamp.position().x, -1.2f, 1e-4f);
    // The road begins at z = -50 and a step is 5 m long, so step 31 ends at z = 105.
    EXPECT_NEAR(lamp.position().z, -50 + 31 * 5, 1e-3f);
    // Its arm (local -x) reaches over the road.
    EXPECT_GT(lamp.TransformDirection(Vec::left).x, 0.99f);
}

TEST_F(RoadFurnitureTest, NoRoadSignBesideALamppostOfTheSameStep) {
    StartRun({.roadType = RoadType::TwoWay});
    Transform& holder = Holder(*road, 0, 8);
    int leftSigns = 0, rightSigns = 0;
    for (int step = 0; step < 2000; ++step) {
        // Set again before each call, so that a sign is due every time whatever the call before
        // left in the counters and lamppost flags.
        road->leftRoadSignInterval = road->rightRoadSignInterval = 500;
        road->thereIsLeftLamppost = true;
        road->thereIsRightLamppost = false;
        const int before = holder.childCount();
        RoadFurniture::GenerateRoadSign(*road, holder, 0);
        // A call may place nothing. A new sign becomes the last child, which is why the position
        // is read from the end of the holder.
        if (holder.childCount() == before) continue;
        // A sign on the right stands 1.2 m outside the right edge, never on the left.
        const glm::vec3 at = holder.GetChild(holder.childCount() - 1).position();
        (at.x > 5 ? rightSigns : leftSigns) += 1;
    }
    // The road spans x = 0 to 10, so x = 5 splits the sides: a left sign would stand near -1.2 and
    // a right one near 11.2. The lower limit on right signs keeps the test from passing when no
    // sign is placed at all.
    EXPECT_EQ(leftSigns, 0);
    EXPECT_GT(rightSigns, 10);
}

TEST_F(RoadFurnitureTest, ObstaclesNeverStandOnStraightSegments) {
    StartRun({.roadType = RoadType::TwoWay, .obstacles = true, .difficulty = 3});
    // An obstacle is now due and its chance is full, so an empty holder can only come from the
    // segment being straight.
    road->obstacleChance = 100;
    road->roadDamageInterval = 1000;
    // The four straights were built before; build one more straight and one bend the same way.
    road->GenerateSegment(0, 15);
    for (size_t i = 0; i < road->boardHoldersList.size(); ++i)
        for (int child = 10; child <= 13; ++child)
            EXPECT_EQ(Holder(*road, i, child).childCount(), 0) << i << " " << child;
    // A bend of 40 degrees over 10 steps. It is the sixth segment, hence index 5 below.
    road->GenerateSegment(40, 10);
    int hazards = 0;
    // The kind of obstacle is drawn at random and decides the holder, so the four holders are
    // added up.
    for (int child = 10; child <= 13; ++child)
        hazards += Holder(*road, 5, child).childCount();
    EXPECT_GT(hazards, 0);
}

TEST_F(RoadFurnitureTest, AFallenTreeLeavesACarsWayFreeBesideItOnEveryRoad) {
    // Rooted 6 m beyond the edge and reaching 11.7 m: across the 5 m one-way road it closed everything.
    struct Case {
        RoadType type;
        float width;
    };
    for (Case c : {Case{RoadType::OneWay, 5}, Case{RoadType::TwoWay, 10}, Case{RoadType::FourWay, 20}}) {
        const float scale = RoadFurniture::FallenTreeScale(6, c.width);
        const float reach = 11.7f * scale - 6;
        EXPECT_LE(reach, c.width - RoadFurniture::FallenTreeFreeWidth(c.width) + 1e-4f) << c.width;
        EXPECT_GE(c.width - reach, 3.6f - 1e-4f) << c.width; // a car gets by with room to spare
        EXPECT_LE(reach, c.width / 2) << c.width;            // the far half stays free
        EXPECT_GT(reach, 0.5f) << c.width;                   // and it still lies across the road
        EXPECT_EQ(scale == 1, c.width >= 20) << c.width;
    }

    // The placed tree is that size, its colliders too (a pooled one may come from another road).
    for (Case c : {Case{RoadType::OneWay, 5}, Case{RoadType::TwoWay, 10}}) {
        StartRun({.roadType = c.type, .obstacles = true, .difficulty = 3});
        road->obstacleChance = 100;
        const float scale = RoadFurniture::FallenTreeScale(6, c.width);
        int trees = 0;
        for (int bend = 0; bend < 6 && trees == 0; ++bend) {
            road->roadDamageInterval = 1000;
            road->GenerateSegment(bend % 2 ? -40.0f : 40.0f, 10);
            for (Transform* tree : Holder(*road, road->boardHoldersList.size() - 1, 12).children()) {
                ++trees;
                EXPECT_FLOAT_EQ(tree->lossyScale().x, scale);
                float longest = 0;
                for (BoxCollider* box : tree->gameObject().GetComponents<BoxCollider>())
                    longest =
                        std::max(longest, 2 * std::max(box->bounds().extents.x, box->bounds().extents.z));
                EXPECT_LT(longest, 11.5f * scale + 1.5f) << c.width;
            }
        }
        EXPECT_GT(trees, 0) << c.width;
    }
}

TEST_F(RoadFurnitureTest, ObstaclesKeepAwayFromPickupsAndHouseSegments) {
    StartRun({.roadType = RoadType::TwoWay, .obstacles = true});
    // One holder stands in for all four obstacle holders, so a single child count covers each kind
    // of obstacle.
    Transform& holder = Holder(*road, 0, 10);
    auto step = [&] {
        road->roadDamageInterval = 1000;
        RoadFurniture::GenerateRoadObstacle(*road, holder, holder, holder, holder, 0);
    };
    road->obstacleInterval = 0;
    road->obstacleChance = 100;

    // Pickups on the left: every new obstacle goes to the right.
    road->leftBonusesGenerated = true;
    for (int i = 0; i < 50; ++i) {
        // Both pairs of flags must be cleared each time. A set obstacle flag would hide what this
        // call did, and a pending second object would be placed in place of a newly drawn
        // obstacle.
        road->leftObstacleGenerated = road->rightObstacleGenerated = false;
        road->leftSecondRoadDamageObjectNeeded = road->rightSecondRoadDamageObjectNeeded = false;
        step();
        EXPECT_TRUE(road->rightObstacleGenerated);
        EXPECT_FALSE(road->leftObstacleGenerated);
    }
    // Pickups on both sides: nothing at all, and a pending second object waits.
    road->rightBonusesGenerated = true;
    road->rightSecondRoadDamageObjectNeeded = true;
    // The offset must still be 2 afterwards: while pickups block both sides, the pending object is
    // neither placed nor counted down.
    road->rightSecondObjectOffset = 2;
    const int before = holder.childCount();
    step();
    EXPECT_EQ(holder.childCount(), before);
    EXPECT_TRUE(road->rightSecondRoadDamageObjectNeeded);
    EXPECT_EQ(road->rightSecondObjectOffset, 2);

    // A house segment gets no obstacle while nothing is pending; a pending second object still comes.
    road->leftBonusesGenerated = road->rightBonusesGenerated = false;
    road->nowPutTargetHouse = true;
    road->rightSecondRoadDamageObjectNeeded = false;
    road->leftObstacleGenerated = road->rightObstacleGenerated = false;
    step();
    EXPECT_EQ(holder.childCount(), before);
    EXPECT_FALSE(road->leftObstacleGenerated || road->rightObstacleGenerated);
    // The second object completes an obstacle already begun, so the house does not hold it back.
    // Placing it clears the pending flag and starts the wait of 5 for the right side.
    road->rightSecondRoadDamageObjectNeeded = true;
    step();
    EXPECT_FALSE(road->rightSecondRoadDamageObjectNeeded);
    EXPECT_EQ(road->waitingSegmentsAfterRightObstacle, 5);
    EXPECT_GT(holder.childCount(), before);
}

TEST_F(RoadFurnitureTest, AtTheHardestDifficultyObstaclesFollowAfterSevenStepsOrMore) {
    StartRun({.roadType = RoadType::TwoWay, .obstacles = true, .difficulty = 3});
    // The limits at the end follow from these two values: the shortest gap is 5 + 2 = 7 steps and
    // the longest 40 + 1 = 41. If the settings change, the test stops here.
    ASSERT_EQ(road->obstacleInterval, 40);
    ASSERT_EQ(road->obstacleMinInterval, 5);
    road->obstacleChance = 100;
    Transform& holder = Holder(*road, 0, 10);
    int last = -1, shortest = 1000, longest = 0;
    for (int s = 0; s < 3000; ++s) {
        // Clearing both flags before each call makes them tell whether this very step placed an
        // obstacle.
        road->leftObstacleGenerated = road->rightObstacleGenerated = false;
        RoadFurniture::GenerateRoadObstacle(*road, holder, holder, holder, holder, 0);
        if (road->leftObstacleGenerated || road->rightObstacleGenerated) {
            // No gap is measured before the first obstacle, since the steps up to it do not start
            // from another one.
            if (last >= 0) {
                shortest = std::min(shortest, s - last);
                longest = std::max(longest, s - last);
            }
            last = s;
        }
    }
    EXPECT_EQ(shortest, 7);
    EXPECT_EQ(longest, 41);
}

TEST_F(RoadFurnitureTest, MarkingsFollowTheCentreLineAndDashTheLanesOfHighways) {
    for (RoadType type : {RoadType::TwoWay, RoadType::FourWay}) {
        StartRun({.roadType = type});
        road->GenerateSegment(30, 7);
        Transform& markings = Holder(*road, 4, 2);
        ASSERT_EQ(markings.childCount(), type == RoadType::FourWay ? 2 : 1);
        const Mesh& centre = *markings.GetChild(0).gameObject().GetComponent<MeshFilter>()->mesh();
        // Two vertices for each cross-section, and 7 steps have 8 cross-sections, so 16 in all.
        EXPECT_EQ(centre.vertexCount(), 2u * 8);
        for (const glm::vec3& v : centre.vertices())
            EXPECT_FLOAT_EQ(v.y, 0.25f);
        if (type == RoadType::FourWay) {
            const Mesh& dashes = *markings.GetChild(1).gameObject().GetComponent<MeshFilter>()->mesh();
            EXPECT_EQ(dashes.vertexCount(), 8u * 7);
            // The dashes run 5 m to each side of the middle.
            const RoadSegmentScript& segment = *road->RoadSegmentList[4];
            // The point where the fourth step starts, well inside the bend. Distances to it are
            // taken in x and z only, so the height of the markings plays no part.
            const glm::vec3 m = segment.centerLane[3];
            float nearest = 1e9f;
            for (const glm::vec3& v : dashes.vertices())
                nearest = std::min(nearest, glm::length(glm::vec2(v.x - m.x, v.z - m.z)));
            EXPECT_NEAR(nearest, 4.9f, 0.6f);
        }
    }
    StartRun({.roadType = RoadType::OneWay});
    EXPECT_EQ(Holder(*road, 0, 2).childCount(), 0);
}

} // namespace
