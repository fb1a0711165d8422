/*
 * Checks what the road generator puts on and beside the road: trees, pickups, target houses, loose
 * rocks and signs, and the flags that keep pickups and obstacles apart. Each test starts a run,
 * which builds four straights at once, then inspects them, calls one placement step directly, or
 * lets frames run. Ground contact is judged by rays cast straight down onto the road or terrain
 * layer, so expected heights come from the ground itself. Tests that force a situation overwrite
 * the generator's public fields after the run has started, because starting it makes a new
 * generator.
 */
#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Resources.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "road/RaceWorldFixture.h"
#include "road/RoadDynamicObject.h"
#include "road/RoadExternalObject.h"
#include "road/RoadsidePlacement.h"

namespace {

using RoadPlacementTest = RaceWorldTest;

// Each mask holds a single layer, so a ray can ask about the road and the terrain separately.
constexpr uint32_t kRoadLayers = 1u << 13;
constexpr uint32_t kTerrain = 1u << 12;

// Casts down from height 100 and ignores the height of the given point, so it finds surfaces above
// the point as well as below it. The hit is overwritten even on a miss, so callers must check the
// result before they read it.
bool Hits(glm::vec3 at, uint32_t layers, RaycastHit* hit = nullptr) {
    RaycastHit h;
    bool found = Physics::Raycast({at.x, 100, at.z}, {0, -200, 0}, h, Mathf::Infinity, layers);
    if (hit) *hit = h;
    return found;
}

TEST_F(RoadPlacementTest, TreesStandOnTheGroundBesideTheRoadAndNeverOnIt) {
    StartRun({.roadType = RoadType::TwoWay});
    int trees = 0;
    for (const Ref<Transform>& segment : road->boardHoldersList) {
        for (Transform* tree : segment->GetChild(0).children()) {
            ++trees;
            const glm::vec3 at = tree->position();
            // Only x and z count here, so a tree over or under the road surface fails just like
            // one standing on it.
            EXPECT_FALSE(Hits(at, kRoadLayers)) << at.x << "," << at.z;
            RaycastHit ground;
            ASSERT_TRUE(Hits(at, kTerrain, &ground));
            EXPECT_NEAR(at.y, ground.point.y, 1e-3f);
            // Trees are tried from 8 m beyond the road edge outward (the road is 0 to 10 m wide here).
            EXPECT_TRUE(at.x < -8 + 5 || at.x > 18 - 5) << at.x;
        }
    }
    // Without a minimum, a run that placed no trees would pass the loop above.
    EXPECT_GT(trees, 40);
}

TEST_F(RoadPlacementTest, NoTreeWhereTheRayMissesTheGround) {
    StartRun({.roadType = RoadType::TwoWay});
    // Raised above 100 so that the missing ground, not the chance, has to be what stops the trees.
    road->externalObjectsChance = 101;
    Transform& treeHolder = road->boardHoldersList[0]->GetChild(0);
    const int before = treeHolder.childCount();
    const size_t idle = road->unusedTreesArray.size();
    // Road edges far away from any ground segment.
    const std::vector<glm::vec3> left{{5000, 0, 5000}}, right{{5010, 0, 5000}};
    RoadsidePlacement::GenerateTrees(*road, left, right, treeHolder, road->boardHoldersList[0]->GetChild(5),
                                     1);
    EXPECT_EQ(treeHolder.childCount(), before);
    // The pool must keep its size too: a tree taken for a failed try and not given back would be
    // lost to later segments.
    EXPECT_EQ(road->unusedTreesArray.size(), idle);
}

// Pickups take the side without a recent obstacle, and none come when both sides have one. On a
// house segment the side of the house decides instead, even against an obstacle flag.
TEST_F(RoadPlacementTest, PickupsLineUpOnTheLaneAwayFromObstaclesOrOnTheHouseSide) {
    struct Case {
        bool leftObstacle, rightObstacle, houseSegment;
        int houseSide;
        int lane; // 0 none, 1 forwardLanes1, 2 backwardLanes1, -1 either
    };
    // For example, the fourth case has an obstacle on the left and would get the forward lane like
    // the second, but its house stands on the left (-1), so the backward lane is expected.
    for (Case c :
         {Case{true, true, false, 0, 0}, Case{true, false, false, 0, 1}, Case{false, true, false, 0, 2},
          Case{true, false, true, -1, 2}, Case{false, true, true, 1, 1}, Case{false, false, false, 0, -1}}) {
        StartRun({.roadType = RoadType::TwoWay});
        road->GenerateSegment(20, 5);
        road->coinSpawnChance = 101;
        // Set after the segment is built, so that whatever its generation left in these flags
        // cannot decide the case.
        road->leftObstacleGenerated = c.leftObstacle;
        road->rightObstacleGenerated = c.rightObstacle;
        road->leftBonusesGenerated = road->rightBonusesGenerated = false;
        road->nowPutTargetHouse = c.houseSegment;
        road->lastTargetHouseSide = c.houseSide;
        Transform& coins = road->boardHoldersList.back()->GetChild(6);
        // Building the segment may already have put coins in this holder, so only the children
        // added from here on are counted.
        const int before = coins.childCount();
        RoadsidePlacement::GenerateCoinsAndStars(*road, coins, road->boardHoldersList.back()->GetChild(7));
        const int placed = coins.childCount() - before;
        const RoadSegmentScript& segment = *road->RoadSegmentList.back();
        if (c.lane == 0) {
            // No pickup was added, so there is no child at index before to read below.
            EXPECT_EQ(placed, 0);
            continue;
        }
        // A segment of 5 steps gets 3 or 4 pickups, from its first step on.
        EXPECT_TRUE(placed == 3 || placed == 4) << placed;
        const glm::vec3 first = coins.GetChild(before).position();
        if (c.lane == 1) {
            EXPECT_EQ(first, segment.forwardLanes1[0]);
            EXPECT_TRUE(road->rightBonusesGenerated);
            EXPECT_EQ(road->waitingSegmentsAfterRightBonuses, 5);
        } else if (c.lane == 2) {
            EXPECT_EQ(first, segment.backwardLanes1[0]);
            EXPECT_TRUE(road->leftBonusesGenerated);
        } else {
            EXPECT_TRUE(first == segment.forwardLanes1[0] || first == segment.backwardLanes1[0]);
        }
    }
}

// Both waiting counts start at 5. A following segment of 7 steps takes them past zero (5 - 7 = -2)
// and the flags are cleared when the next one is built; one of 5 steps lands on exactly 0 and the
// flags stay set.
TEST_F(RoadPlacementTest, ARecentFlagIsClearedAtTheStartOfTheSegmentAfterNextUnlessItsCountLandsOnZero) {
    struct Case {
        int between; // length of the segment after the one that set the flag
        bool clearedAfterNext;
    };
    for (Case c : {Case{7, true}, Case{5, false}}) {
        StartRun({.roadType = RoadType::TwoWay});
        road->leftObstacleGenerated = true;
        road->waitingSegmentsAfterLeftObstacle = 5;
        road->leftBonusesGenerated = true;
        road->waitingSegmentsAfterLeftBonuses = 5;
        // Builds one straight through the race driver and runs frames until the segment list has
        // grown. A failed assertion in here ends only the lambda, not the test.
        auto build = [&](int length) {
            race->StartSequence(road->GenerateSegmentSequence(0, length));
            const size_t count = road->RoadSegmentList.size();
            ASSERT_TRUE(RunUntil([&] { return road->RoadSegmentList.size() > count; }));
        };
        build(c.between);
        EXPECT_TRUE(road->leftObstacleGenerated);
        build(6);
        EXPECT_EQ(road->leftObstacleGenerated, !c.clearedAfterNext) << c.between;
        EXPECT_EQ(road->leftBonusesGenerated, !c.clearedAfterNext) << c.between;
    }
}

TEST_F(RoadPlacementTest, ATargetHouseStandsBesideTheRoadOnAFlattenedPlot) {
    StartRun({.roadType = RoadType::TwoWay, .tofu = 2});
    ASSERT_EQ(road->unusedTargetHouseArray.size(), 2u);
    // Fetched before the call below, which takes the house out of the pool.
    GameObject& house = *road->unusedTargetHouseArray.front();
    road->PutTargetHouse(road->roadSegmentCurrentAngle, 123);

    EXPECT_EQ(road->generatedTargetHousePos, std::vector<int>{123});
    EXPECT_EQ(road->targetHouseGeneratedCount, 1);
    EXPECT_EQ(road->unusedTargetHouseArray.size(), 1u);
    const glm::vec3 at = house.transform().position();
    // The last edge points are stored as x and z pairs, so the height is filled in as 0.
    const glm::vec3 left(road->roadLastVerticeLeft[0], 0, road->roadLastVerticeLeft[1]);
    const glm::vec3 right(road->roadLastVerticeRight[0], 0, road->roadLastVerticeRight[1]);
    const float fromEdge = std::min(glm::length(at - left), glm::length(at - right));
    EXPECT_NEAR(fromEdge, 1.2f, 1e-3f);
    // The side is 1 when the house is nearer the right edge and -1 when it is nearer the left.
    EXPECT_EQ(road->lastTargetHouseSide, glm::length(at - right) < glm::length(at - left) ? 1 : -1);
    // Its yard lies away from the road, and the ground under it is pressed flat.
    const Transform& plot = house.transform().GetChild(0);
    const glm::vec3 centre = plot.position();
    // The straights span x from 0 to 10, so their middle is x = 5, and more than 10 m from it is
    // more than 5 m beyond either edge.
    EXPECT_GT(std::abs(centre.x - 5), 10.0f);
    // The mesh is rebuilt before the ray is cast, so that the ray measures the ground with the
    // plot pressed into it.
    terrain->RecalculateTerrainMesh();
    RaycastHit ground;
    ASSERT_TRUE(Hits(centre, kTerrain, &ground));
    EXPECT_NEAR(ground.point.y, 0.0f, 1e-3f);
}

TEST_F(RoadPlacementTest, RoadsideObjectsOverATargetHousesLoweredPlotDropOntoTheNewGround) {
    // Rocks standing on the ground on both sides of where the next segment goes, out to 70 m from the road:
    // the house plot pressed flat beside that segment lowers the ground under some of them.
    StartRun({.roadType = RoadType::TwoWay, .tofu = 2});
    const glm::vec3 end = road->RoadSegmentList.back()->centerLane.back();
    std::vector<GameObject*> rocks;
    for (float x = -70; x <= 70; x += 5) {
        // Keeps the rocks at least 15 m from the centre line, which is 10 m beyond the edge of
        // this 10 m wide road.
        if (std::abs(x) < 15) continue;
        for (float z = 0; z <= 90; z += 5) {
            RaycastHit ground;
            const glm::vec3 at = end + glm::vec3(x, 0, z);
            if (!Hits(at, kTerrain, &ground)) continue;
            GameObject& rock = Instantiate(Resources::Load(RoadTemplates::kRoadsideRock), ground.point);
            rocks.push_back(&rock);
        }
    }
    // The grid offers 24 by 19 points, 456 in all, less those without ground; this makes sure
    // enough rocks remain for the check to mean something.
    ASSERT_GT(rocks.size(), 100u);
    road->nowPutTargetHouse = true;
    const size_t segments = road->RoadSegmentList.size();
    race->StartSequence(road->GenerateSegmentSequence(0, 15));
    ASSERT_TRUE(RunUntil([&] { return road->RoadSegmentList.size() > segments; }));
    ASSERT_EQ(road->targetHouseGeneratedCount, 1);
    int floating = 0;
    for (GameObject* rock : rocks) {
        const glm::vec3 at = rock->transform().position();
        RaycastHit ground;
        // Rocks moved to the parking position are out of play, and those with no ground beneath
        // them have no height to compare with.
        if (at == RoadGenerator::kParkedPosition || !Hits(at, kTerrain, &ground)) continue;
        // Only a gap under the rock counts; one that is sunk gives a negative difference and
        // passes.
        if (at.y - ground.point.y > 0.05f) ++floating;
    }
    EXPECT_EQ(floating, 0);
}

TEST_F(RoadPlacementTest, ACoinOrStarSpinningBelowTheChaseCameraNeverTurnsEdgeOnToIt) {
    // Seen from high above, a standing coin showed its edge every half turn and flickered into a sliver.
    StartRun({.roadType = RoadType::TwoWay});
    for (const char* kind : {RoadTemplates::kCoin, RoadTemplates::kStar}) {
        GameObject& pickup = Instantiate(Resources::Load(kind), {0, 0, 0});
        Transform& spinning = pickup.transform().GetChild(0);
        const Transform* face = spinning.Find("Tilt/Face");
        ASSERT_NE(face, nullptr) << kind;
        // Through its whole spin, as its animation turns it.
        for (int frame = 0; frame < 120; frame += 5) {
            Engine::RunFrames(5);
            // A vertical part above 0.8 keeps the face within about 37 degrees of level. The
            // absolute value lets either side of it point up.
            EXPECT_GT(std::abs(face->forward().y), 0.8f) << kind << " " << frame; // its face turned skyward
        }
        // Proves that the pickup did turn; one standing still could pass every check in the loop.
        EXPECT_NE(spinning.localRotation(), Quat::identity) << kind;
    }
}

TEST_F(RoadPlacementTest, AFourWayRunPlacesNoHousesAndFinishesAfterTheStretchTheyWouldHaveSpanned) {
    StartRun({.roadType = RoadType::FourWay, .tofu = 2, .length = 300});
    EXPECT_TRUE(road->unusedTargetHouseArray.empty());
    EXPECT_EQ(road->targetHouseTotalCount, 2);
    StartInitialTrack();
    ASSERT_TRUE(RunUntil([&] { return road->GetFinishPosition().has_value(); }));
    // House segments are counted although no house stands on them, which is why the list of house
    // positions stays empty while the count reaches 2.
    EXPECT_EQ(road->targetHouseGeneratedCount, 2);
    EXPECT_TRUE(road->generatedTargetHousePos.empty());
    // The finish follows the second house segment: the laid-out road spans both house intervals.
    EXPECT_GE(road->currentRaceGenLength + 60, 2 * road->targetHouseInterval);
}

TEST_F(RoadPlacementTest, LooseObjectsDropOntoTheGroundOrLeaveTheRoad) {
    StartRun({.roadType = RoadType::TwoWay});
    struct Case {
        glm::vec3 at;
        const char* where;
    };
    const RoadSegmentScript& segment = *road->RoadSegmentList[1];
    // Three outcomes: over the road the object is parked, over terrain it drops to the surface
    // with x and z unchanged, and over nothing it stays where it was.
    for (Case c : {Case{segment.centerLane[3] + glm::vec3(0, 3, 0), "road"}, Case{{-40, 30, 40}, "ground"},
                   Case{{9000, 30, 9000}, "nothing"}}) {
        GameObject& tree = Instantiate(Resources::Load(RoadTemplates::kRoadsideRock), c.at);
        tree.GetComponent<RoadExternalObject>()->PutOnGround();
        const glm::vec3 now = tree.transform().position();
        if (std::string(c.where) == "road") {
            EXPECT_EQ(now, RoadGenerator::kParkedPosition);
        } else if (std::string(c.where) == "ground") {
            RaycastHit ground;
            ASSERT_TRUE(Hits(c.at, kTerrain, &ground));
            EXPECT_EQ(now, glm::vec3(c.at.x, ground.point.y, c.at.z));
        } else {
            EXPECT_EQ(now, c.at);
        }
    }
}

TEST_F(RoadPlacementTest, OnlyThePlayersCarKnocksASignOver) {
    StartRun({.roadType = RoadType::TwoWay});
    GameObject& sign = Instantiate(*road->roadSigns[0], {-1.2f, 0, 20});
    RoadDynamicObject& part = *sign.GetComponentInChildren<RoadDynamicObject>();
    ASSERT_TRUE(part.rb->isKinematic());
    // Both movers meet the same sign, so the untagged one must come first: the player's car
    // changes the sign for good within this test.
    for (const char* tag : {"Untagged", "Player"}) {
        GameObject& mover = GameObject::Create("Mover");
        mover.SetTag(tag);
        mover.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        Rigidbody& body = mover.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        // Starts 5 m short of the sign, where a box 2 m long cannot touch it yet, so the contact
        // comes from the move below.
        mover.transform().SetPosition({-1.2f, 1.5f, 15});
        Engine::RunFrames(2);
        mover.transform().SetPosition({-1.2f, 1.5f, 20});
        Engine::RunFrames(2);
        const bool player = std::string(tag) == "Player";
        // A knocked sign changes three things together: its body is no longer kinematic, it stops
        // checking for collisions, and its boxes turn from triggers into solid colliders.
        EXPECT_EQ(part.rb->isKinematic(), !player) << tag;
        EXPECT_EQ(part.checkCollision, !player) << tag;
        for (const Ref<BoxCollider>& box : part.bc)
            EXPECT_EQ(box->isTrigger(), !player) << tag;
        // The frame after this lets the mover go before the next one is created at the same place.
        Object::Destroy(mover);
        Engine::RunFrames(1);
    }
}

} // namespace
