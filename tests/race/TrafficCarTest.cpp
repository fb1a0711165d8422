/*
 * Drives single traffic cars along a hand-built straight road and checks how they follow a lane,
 * brake, crash and return to the pool of unused cars. The fixture lays four segments into the road
 * generator's list and parks a kinematic player car. A test then puts a car on a waypoint with
 * Send, moves the player or sets up walls, runs frames and reads the car's state. The player's
 * position matters throughout, because a car far from the player is given back, so tests that need
 * a longer drive first move the player near the car.
 */
#include <glm/glm.hpp>

#include "RaceFixture.h"
#include "content/race/RaceTemplates.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PrimitiveMeshes.h"
#include "race/TrafficCarScript.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "vehicle/CarManager.h"

namespace {

// Segments of 15 steps straight along +z; segment n starts at z = 75 (n - 1). The forward lane runs at
// x = 2.5, the oncoming lane at x = -2.5, four-way inner lanes at x = 5.5 and -5.5.
constexpr int kSteps = 15;
constexpr float kStep = 5;

class TrafficCarTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        GameObject& ground = GameObject::Create("Road");
        ground.SetLayer(13);
        auto plane = PrimitiveMeshes::Plane(4000, 4000);
        ground.AddComponent<MeshCollider>().SetSharedMesh(plane);

        // The race driver on its own object: on the car's it would set up a whole road.
        GameObject::Create("RaceManager").AddComponent<RaceManager>();
        GameObject& driver = GameObject::Create("Car");
        car = &driver.AddComponent<CarManager>();
        road = &driver.AddComponent<RoadGenerator>();
        // These pointers are static and outlive a single test, so each SetUp points them at its
        // own fresh components.
        RaceManager::carManager = car;
        RaceManager::roadGenerator = road;
        GameObject& player = GameObject::Create("PlayerCar");
        player.SetTag("Player");
        player.SetLayer(17);
        player.transform().SetPosition({0, 0, -40});
        auto& body = player.AddComponent<Rigidbody>();
        // A kinematic body stays where the test puts it, so a collision cannot push the player
        // away and change the distances.
        body.SetIsKinematic(true);
        auto& box = player.AddComponent<BoxCollider>();
        box.SetCenter({0, 0.9f, 0});
        box.SetSize({1.9f, 1.4f, 4.2f});
        playerBody = &body;
        car->carTransform = player.transform();
        // Segment ids count from 1 while the list counts from 0: Send(3, ...) picks the segment
        // with id 4.
        for (int id = 1; id <= 4; ++id)
            AddSegment(id);
        Engine::Frame();
    }
    void AddSegment(int id) {
        GameObject& object = GameObject::Create("RoadSegment");
        auto& segment = object.AddComponent<RoadSegmentScript>();
        segment.Initial(kSteps, id, (id - 1) * kSteps);
        for (int i = 0; i < kSteps; ++i) {
            // Steps run on across segments: waypoint 0 of segment 4 lies at (3 * 15 + 0) * 5 = 225
            // m, and the road's last waypoint at (45 + 14) * 5 = 295 m.
            float z = ((id - 1) * kSteps + i) * kStep;
            segment.centerLane[i] = {0, 0.2f, z};
            segment.forwardLanes1[i] = {2.5f, 0.2f, z};
            segment.forwardLanes2[i] = {5.5f, 0.2f, z};
            segment.backwardLanes1[i] = {-2.5f, 0.2f, z};
            segment.backwardLanes2[i] = {-5.5f, 0.2f, z};
        }
        road->RoadSegmentList.emplace_back(segment);
    }
    // A traffic car of the first kind put on a lane point and sent off, the way the road generator does it.
    TrafficCarScript& Send(int seg, int dir, int lane, int waypoint) {
        const RoadSegmentScript& segment = *road->RoadSegmentList[static_cast<size_t>(seg)];
        const auto& points = dir == 1 ? (lane == 1 ? segment.forwardLanes1 : segment.forwardLanes2)
                                      : (lane == 1 ? segment.backwardLanes1 : segment.backwardLanes2);
        GameObject& object = Instantiate(Resources::Load(RaceTemplates::kTrafficCars[0]),
                                         points[static_cast<size_t>(waypoint)]);
        auto& traffic = *object.GetComponent<TrafficCarScript>();
        (dir == 1 ? road->forwardTrafficCount : road->backwardTrafficCount) += 1;
        // The count for the direction goes up by one per car sent, so after a single return it
        // must be back at 0. StartMove takes both the list position and the segment's own id.
        traffic.StartMove(seg, segment.segmentIndex, dir, lane);
        return traffic;
    }
    // The box reaches from 0.2 to 2.2 m above the given position and is half a metre deep, so
    // walls a metre apart along the road do not overlap.
    GameObject& Wall(glm::vec3 position) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition(position);
        auto& box = wall.AddComponent<BoxCollider>();
        box.SetSize({1, 2, 0.5f});
        box.SetCenter({0, 1.2f, 0});
        return wall;
    }
    // Runs game time at 60 frames a second; 0.1 s is six frames, enough for a second, wrong return
    // to show up.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i)
            Engine::Frame();
    }
    static glm::vec3 Position(const TrafficCarScript& traffic) { return traffic.transform().position(); }

    CarManager* car = nullptr;
    RoadGenerator* road = nullptr;
    Rigidbody* playerBody = nullptr;
};

TEST_F(TrafficCarTest, AForwardCarFollowsItsLaneFromSegmentToSegmentAtCruisingSpeed) {
    TrafficCarScript& traffic = Send(0, 1, 1, 0);
    EXPECT_EQ(traffic.gameObject().tag(), "traffic_forward1");
    EXPECT_FLOAT_EQ(traffic.defSpeed, 10);
    EXPECT_GE(traffic.accel, 20);
    EXPECT_LE(traffic.accel, 26);

    Seconds(10); // 100 m: into the second segment
    // 100 m lies in the segment from 75 to 150 m, whose own id is 2 and whose place in the list is
    // 1.
    EXPECT_EQ(traffic.currentRoadSegmentIndex, 2);
    EXPECT_EQ(traffic.currentRoadSegmentId, 1);
    EXPECT_NEAR(Position(traffic).x, 2.5f, 0.6f);
    EXPECT_NEAR(Position(traffic).z, 100, 8);
    EXPECT_TRUE(traffic.isGoing);
}

TEST_F(TrafficCarTest, AnOncomingInnerLaneCarWalksItsLaneDownward) {
    // The car starts at 295 m; from the fixture's place at -40 m the player would be 335 m away,
    // from here only 95 m.
    playerBody->transform().SetPosition({0, 0, 200});
    TrafficCarScript& traffic = Send(3, -1, 2, kSteps - 1);
    EXPECT_EQ(traffic.gameObject().tag(), "traffic_backward2");
    EXPECT_FLOAT_EQ(traffic.defSpeed, 13);
    Seconds(6); // 78 m back along the road
    // 295 - 78 = 217 m, which is inside the third segment, from 150 to 225 m.
    EXPECT_EQ(traffic.currentRoadSegmentIndex, 3);
    EXPECT_NEAR(Position(traffic).x, -5.5f, 0.8f);
    EXPECT_LT(Position(traffic).z, 225);
}

TEST_F(TrafficCarTest, ACarAtTheEndOfTheGeneratedRoadIsGivenBackOnceEvenCloseToThePlayer) {
    // Beside the road and near its end, so the car neither hits the player nor gets far from it:
    // only the road running out can end its drive.
    playerBody->transform().SetPosition({-20, 0, 290});
    TrafficCarScript& traffic = Send(3, 1, 1, 0); // 70 m before the end of the last segment
    Seconds(8);

    EXPECT_FALSE(traffic.gameObject().activeSelf());
    EXPECT_EQ(road->forwardTrafficCount, 0);
    ASSERT_EQ(road->unusedTrafficCarsArray.size(), 1u);
    EXPECT_EQ(road->unusedTrafficCarsArray.front().get(), &traffic.gameObject());
}

TEST_F(TrafficCarTest, ACarFarFromThePlayerIsGivenBackOnce) {
    TrafficCarScript& traffic = Send(3, -1, 1, 5);
    playerBody->transform().SetPosition({0, 0, -150}); // 380 m behind
    Seconds(0.1f);
    EXPECT_FALSE(traffic.gameObject().activeSelf());
    EXPECT_EQ(road->backwardTrafficCount, 0);
    EXPECT_EQ(road->unusedTrafficCarsArray.size(), 1u);
}

TEST_F(TrafficCarTest, ALaneRunningOutFarFromThePlayerStillGivesTheCarBackOnlyOnce) {
    TrafficCarScript& traffic = Send(3, 1, 1, 0);
    // Two reasons to give the car back meet here: it is 2 m short of the last waypoint, and the
    // player is almost 500 m away. Handling both would lower the count twice and list the car
    // twice.
    traffic.currentRoadIndex = kSteps - 1;
    traffic.rb->SetPosition(traffic.lanes.back() - glm::vec3(0, 0, 2));
    playerBody->transform().SetPosition({0, 0, -200});
    Seconds(0.1f);
    EXPECT_EQ(road->forwardTrafficCount, 0);
    EXPECT_EQ(road->unusedTrafficCarsArray.size(), 1u);
}

TEST_F(TrafficCarTest, ACarBrakesForWhatIsAheadAndDrivesOnOnlyOnceEverythingHasLeft) {
    playerBody->transform().SetPosition({0, 0, 40});
    TrafficCarScript& traffic = Send(0, 1, 2, 0);
    GameObject& first = Wall({5.5f, 0, 14});
    GameObject& second = Wall({5.5f, 0, 15});
    Seconds(3);
    EXPECT_EQ(traffic._triggers, 2);
    EXPECT_TRUE(traffic.waiting);
    EXPECT_FALSE(traffic.isGoing);
    EXPECT_EQ(traffic.moveSpeed, 0);
    float stoppedAt = Position(traffic).z;

    // One wall still stands, so the car must keep waiting; releasing it on the first departure
    // would send it into the second wall.
    Object::Destroy(first);
    Seconds(1);
    EXPECT_FALSE(traffic.isGoing);
    EXPECT_NEAR(Position(traffic).z, stoppedAt, 0.05f);

    Object::Destroy(second);
    Seconds(0.5f);
    EXPECT_TRUE(traffic.isGoing);
    EXPECT_FALSE(traffic.waiting);
    // Speeding up at a quarter of the braking rate: 5 to 6.5 per second, up to 13 on lane 2.
    EXPECT_GT(traffic.moveSpeed, 0.25f * traffic.accel * 0.4f);
    // The factors 0.4 and 0.6 bracket the half second since the road cleared: with accel at 20 the
    // speed should be near 2.5, between 2 and 3.
    EXPECT_LT(traffic.moveSpeed, 0.25f * traffic.accel * 0.6f);
    // Even at 5 per second, 13 is reached after 2.6 s, so the speed must by now be held at its
    // limit.
    Seconds(4);
    EXPECT_FLOAT_EQ(traffic.moveSpeed, 13);
}

TEST_F(TrafficCarTest, RoadObstaclesAndRoadsideObjectsOnItsLaneNeverHoldACarForGood) {
    // A pothole, a fallen tree or a repair sign on the lane (layers 19 and 18): the car drives on past them
    // instead of waiting behind them for the rest of the run.
    playerBody->transform().SetPosition({0, 0, 40});
    TrafficCarScript& traffic = Send(0, 1, 2, 0);
    Wall({5.5f, 0, 14}).SetLayer(19);
    Wall({5.5f, 0, 30}).SetLayer(18);
    Seconds(4);
    EXPECT_EQ(traffic._triggers, 0);
    EXPECT_TRUE(traffic.isGoing);
    EXPECT_GT(Position(traffic).z, 40);
}

TEST_F(TrafficCarTest, TouchingThePlayersCarIsACrashWithBlinkingLightsUntilTheCarIsGivenBack) {
    TrafficCarScript& traffic = Send(0, 1, 1, 2);
    // The player runs into it from behind at 25 m/s.
    playerBody->transform().SetPosition({2.5f, 0.1f, 0});
    // The player starts 10 m behind and closes at about 15 m/s, so they meet in under a second;
    // 120 frames only bound a run without contact.
    for (int i = 0; i < 120 && !traffic.crash; ++i) {
        playerBody->MovePosition(playerBody->position() + glm::vec3(0, 0, 25.0f / 60));
        Engine::Frame();
    }
    ASSERT_TRUE(traffic.crash);
    // Out of the way, so the player cannot push the wreck while its drift is measured.
    playerBody->transform().SetPosition({-20, 0, 0});
    glm::vec3 crashedAt = Position(traffic);
    // Three seconds at one switch per 0.6 s give about five switches, one more than required.
    int switches = 0;
    bool last = traffic.alarmLights->activeSelf();
    for (int i = 0; i < 180; ++i) {
        Engine::Frame();
        if (traffic.alarmLights->activeSelf() != last) ++switches, last = !last;
    }
    EXPECT_GE(switches, 4);                                       // on and off every 0.6 s
    EXPECT_LT(glm::distance(Position(traffic), crashedAt), 3.0f); // no longer driven

    // Distance gives back a crashed car too, and its crash state and lights must be cleared
    // because the same object waits in the pool for reuse.
    playerBody->transform().SetPosition({0, 0, 400});
    Seconds(0.1f);
    EXPECT_FALSE(traffic.gameObject().activeSelf());
    EXPECT_FALSE(traffic.alarmLights->activeSelf());
    EXPECT_FALSE(traffic.crash);
}

TEST_F(TrafficCarTest, TwoTrafficCarsThatTouchBothCrash) {
    playerBody->transform().SetPosition({0, 0, 60});
    // Both cars cruise at the same speed 5 m apart and would not meet by themselves.
    TrafficCarScript& behind = Send(0, 1, 1, 0);
    TrafficCarScript& ahead = Send(0, 1, 1, 1);
    Seconds(0.1f);
    // The one ahead is pushed back into the other.
    ahead.rb->SetPosition(Position(behind) + glm::vec3(0, 0, 3.0f));
    Seconds(0.5f);
    EXPECT_TRUE(behind.crash);
    EXPECT_TRUE(ahead.crash);
}

} // namespace
