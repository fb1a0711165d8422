/*
 * These tests drive a real car through the CarTest fixture and check what the game does when it
 * strays from the road, passes the finish, hits an obstacle or crawls. Each one builds a race,
 * adds one or more road segments, starts the run, then places or pushes the car and steps frames
 * before it looks. Tests about position alone pin the car, while those about motion and collisions
 * keep it a free body on a ground. Segments are laid along z with centre points 5 apart, so 15
 * points cover 75.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"

namespace {

class TrackWatcherTest : public CarTest {
protected:
    // A run whose car the test puts where it likes: kinematic, so nothing moves it but the game.
    void StartPinnedRun() {
        car->carRigidbody->SetIsKinematic(true);
        StartRun();
    }
    // Runs exactly one frame after the move, so an expectation that follows sees the game's first
    // reaction to the new place.
    void PutCar(glm::vec3 position) {
        car->carTransform->SetPosition(position);
        Engine::Frame();
    }
};

TEST_F(TrackWatcherTest, ACarMoreThanFortyFromTheRoadIsPutBackAtTheStartOfItsSegment) {
    MakeRace();
    AddSegment(1, 0, {0, 0, 0}, 15);
    AddSegment(2, 15, {0, 0, 75}, 15);
    StartPinnedRun();
    PutCar({0, 0, 40}); // nearest to segment 1's middle
    EXPECT_EQ(car->currentRoadSegmentId, 1);

    // Centre point 2 of segment 1 is at z = 10, so the distance is purely sideways. The limit
    // itself still counts as on the road.
    PutCar({40, 0, 10}); // exactly 40 from the nearest centre point
    EXPECT_EQ(car->carTransform->position(), glm::vec3(40, 0, 10));

    // Turned to face along x first; otherwise the check on forward().z would pass even if the
    // rotation were never reset.
    car->carTransform->SetRotation(Quat::Euler(0, 90, 0));
    PutCar({40.5f, 0, 10});
    EXPECT_EQ(car->carTransform->position(), glm::vec3(0, 1, 0));
    EXPECT_NEAR(car->carTransform->forward().z, 1, 1e-5f); // facing along the road
}

TEST_F(TrackWatcherTest, APutBackCarStopsAndBlinksUntouchableForTwoPointSevenSeconds) {
    MakeRace();
    AddGround({0, 0, 0}, {500, 500}, 1);
    AddSegment(1, 0, {7.5f, 0, 1}, 15);
    StartRun();
    // 72.5 to the side of the segment's x of 7.5, well past the limit of 40.
    car->carTransform->SetPosition({80, 0.5f, 20});
    Engine::Frame();
    EXPECT_EQ(car->carRigidbody->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(car->carRigidbody->angularVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(car->carTransform->position().x, 7.5f, 1e-4f);

    // The car shows on the odd passes of 0.3 s and hides on the even ones, its body and its wheels
    // together; traffic and obstacles pass.
    Transform& root = *car->carTransform;
    auto wheelsShown = [&root] {
        int n = 0;
        for (const char* wheel :
             {"front_wheel_left", "front_wheel_right", "back_wheel_left", "back_wheel_right"})
            n += root.Find(wheel)->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    // The waits add up to 0.15, 0.45, 0.75 and 2.55 s, the middles of passes 1, 2, 3 and 9, so a
    // frame more or less cannot flip the result.
    const std::pair<float, bool> shown[] = {{0.15f, true}, {0.3f, false}, {0.3f, true}, {1.8f, true}};
    for (auto [wait, visible] : shown) {
        RunSeconds(wait);
        EXPECT_EQ(car->carBody->activeSelf(), visible);
        EXPECT_EQ(wheelsShown(), visible ? 4 : 0);
        EXPECT_EQ(car->carBody->GetComponent<MeshRenderer>()->isActiveAndEnabled(), visible);
        for (int layer : {16, 18, 19})
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(17, layer));
    }
    // Only some layers are let through: layer 12 keeps colliding with the car's layer 17 during
    // the blinking.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(17, 12));
    // Now 2.85 s after the put-back, past the 2.7 s.
    RunSeconds(0.3f);
    for (int layer : {16, 18, 19})
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(17, layer));
    EXPECT_TRUE(car->carBody->activeSelf());
    EXPECT_EQ(wheelsShown(), 4);
}

TEST_F(TrackWatcherTest, RaceProgressCountsMetresFromTheSegmentStartUpToTheTrackLength) {
    MakeRace();
    RoadSegmentScript& segment = AddSegment(1, 30, {0, 0, 0}, 15);
    StartPinnedRun();
    PutCar({1, 0, 20}); // beside centre point 4
    EXPECT_EQ(car->currentRaceProgress, (30 + 4) * 5);
    // Still beside point 4, this would give (120 + 4) * 5 = 620 without the cap.
    segment.raceProgress = 120;
    PutCar({1, 0, 21});
    EXPECT_EQ(car->currentRaceProgress, RaceManager::raceLength * 5);
}

TEST_F(TrackWatcherTest, TheSegmentReachedNeverGoesDown) {
    MakeRace();
    AddSegment(3, 0, {0, 0, 0}, 15);
    AddSegment(4, 15, {0, 0, 75}, 15);
    StartPinnedRun();
    PutCar({0, 0, 110});
    EXPECT_EQ(car->currentRoadSegmentId, 4);
    // This lies back over segment 3, yet the id must stay at 4.
    PutCar({0, 0, 35});
    EXPECT_EQ(car->currentRoadSegmentId, 4);
}

TEST_F(TrackWatcherTest, TheFinishIsDetectedOnceAndOnlyWhileTheRaceRuns) {
    MakeRace();
    AddSegment(1, 0, {0, 0, 0}, 15);
    AddSegment(2, 15, {0, 0, 75}, 15);
    AddSegment(3, 30, {0, 0, 150}, 15);
    road->finishSegmentId = 1;
    road->finishSegmentCenterIndex = 7;
    StartPinnedRun();
    // This is z = 106 and the later place is z = 115; the expectations fit a finish at point 7 of
    // the second segment added, z = 75 + 5 * 7 = 110.
    PutCar({0, 0, 75 + 5 * 6.2f}); // before the finish point
    EXPECT_FALSE(canvasRaceComplete->activeSelf());

    race->PauseControl();
    PutCar({0, 0, 75 + 5 * 8});
    EXPECT_FALSE(canvasRaceComplete->activeSelf());

    // The car is not moved again: the frame after resuming must notice that it already stands past
    // the finish.
    race->ResumeGame();
    Engine::Frame();
    EXPECT_TRUE(canvasRaceComplete->activeSelf());
    EXPECT_TRUE(RaceManager::gamePaused);

    // The watcher has ended; the car rolls on toward the start of the last segment.
    canvasRaceComplete->SetActive(false);
    float z = car->carTransform->position().z;
    RunSeconds(1);
    // The canvas was hidden by hand while the car was past the finish, so a second detection would
    // show it again.
    EXPECT_FALSE(canvasRaceComplete->activeSelf());
    EXPECT_NEAR(car->carTransform->position().z - z, car->maxSpeed * 0.6f, 1.0f);
}

TEST_F(TrackWatcherTest, AHardObstacleHurtsTheCargoALittleButPassesThroughAPutBackCar) {
    MakeRace();
    AddGround({0, 0, 0}, {500, 500}, 1);
    AddSegment(1, 0, {7.5f, 0, 1}, 40);
    GameObject& rock = GameObject::Create("Rock");
    rock.SetLayer(19);
    rock.transform().SetPosition({7.5f, 1, 25});
    rock.AddComponent<BoxCollider>().SetSize({4, 2, 1});
    StartRun();
    car->RestartCar(); // blinking now
    // At 20 per second the car has about 30 to go in 1.5 s, enough to clear the rock, whose far
    // face is at z = 25.5.
    car->carRigidbody->SetVelocity({0, 0, 20});
    RunSeconds(1.5f);
    EXPECT_GT(car->carTransform->position().z, 27);
    EXPECT_EQ(RaceManager::cargoHealth, 100);

    RunSeconds(1.5f); // the grace period is over
    car->carTransform->SetPosition({7.5f, 0.1f, 5});
    car->carRigidbody->SetVelocity({0, 0, 20});
    RunSeconds(1.5f);
    EXPECT_LT(car->carTransform->position().z, 25);
    EXPECT_LT(RaceManager::cargoHealth, 100);
    EXPECT_GE(RaceManager::cargoHealth, 95);
}

TEST_F(TrackWatcherTest, ARepairedCarGetsAFreshStuckTimer) {
    MakeRace();
    AddGround({0, 0, 0}, {500, 500}, 1);
    AddSegment(1, 0, {7.5f, 0, 1}, 40);
    car->maxSpeedToTurn = 1;
    StartRun();
    car->EnableRotation();
    // Without power, the speed comes from the velocity set by hand.
    car->power = 0;
    car->carRigidbody->SetVelocity({0, 0, 1.5f});
    RunSeconds(2.5f);
    ASSERT_TRUE(repairButton->activeSelf());
    car->RestartCar();
    EXPECT_FALSE(repairButton->activeSelf());
    car->carRigidbody->SetVelocity({0, 0, 1.5f}); // crawling again, but not yet for two seconds
    // A timer that survived the restart would stand at 3.5 s here and show the button.
    RunSeconds(1.0f);
    EXPECT_FALSE(repairButton->activeSelf());
}

} // namespace
