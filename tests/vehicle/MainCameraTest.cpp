/*
 * Tests the chase camera first as plain arithmetic, through ChaseTarget and ChaseStep, and then in
 * a race with a car that is placed by hand. The fixture makes the camera follow without delay, so
 * that one frame after moving the car its position can be compared with the computed place.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/RaceManager.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"
#include "vehicle/MainCamera.h"

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The offset is turned by the car's yaw and then subtracted. At yaw 0, (5, 0, 10) - (0, -140, 100)
// = (5, 140, -90); at yaw 90 the offset becomes (100, -140, 0), which puts the camera at x = -100.
TEST(MainCameraMathTest, TheCameraHeadsForAPlaceAboveAndBehindTheCarInItsHeading) {
    const glm::vec3 offset(0, -140, 100);
    ExpectNear(MainCamera::ChaseTarget({5, 0, 10}, 0, offset), {5, 140, -90});
    ExpectNear(MainCamera::ChaseTarget({0, 0, 0}, 90, offset), {-100, 140, 0});
    ExpectNear(MainCamera::ChaseTarget({0, 0, 0}, 180, offset), {0, 140, 100});
    // A tenth of the way each frame at 60 frames and factor 10 ... up to the whole way, never beyond.
    ExpectNear(MainCamera::ChaseStep({0, 0, 0}, {60, 0, 0}, 1.0f / 60, 10), {10, 0, 0});
    // The share of the way covered is time x factor, capped at 1: 10 / 60 of 60 units is 10 above,
    // while here 1 x 10 is cut to the whole way.
    ExpectNear(MainCamera::ChaseStep({0, 0, 0}, {60, 0, 0}, 1.0f, 10), {60, 0, 0});
}

class MainCameraTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        GameObject& view = GameObject::Create("Main Camera");
        view.SetTag("MainCamera");
        view.AddComponent<Camera>();
        MakeRace();
        // There is no ground in this scene; a kinematic body does not fall and stays where the
        // test puts it.
        car->carRigidbody->SetIsKinematic(true);
        chase = &race->gameObject().AddComponent<MainCamera>();
        chase->raceManager = *race;
        // At 60 frames per second the share is 1000 / 60, far above the cap of 1, so each step
        // covers the whole way.
        chase->smoothFactor = 1000; // straight to its place, to see where that is
        chase->InitialCamera();
        StartRun();
    }
    MainCamera* chase = nullptr;
};

TEST_F(MainCameraTest, TheCameraFollowsTheCarsYawOnlyAndStopsWhenTheFlagIsOff) {
    ASSERT_TRUE(chase->cameraTransform);
    glm::vec3 carAt(7.5f, 1, 1);
    car->carTransform->SetPositionAndRotation(carAt, Quat::Euler(0, 90, 0));
    Engine::Frame();
    glm::vec3 followed = chase->cameraTransform->position();
    ExpectNear(followed, carAt + glm::vec3(-100, 140, 0));
    // It looks at the car, then tilts up by 40 degrees.
    glm::vec3 toCar = glm::normalize(carAt - followed);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(toCar, chase->cameraTransform->forward()))), 40, 0.1f);

    // Pitch and roll of the car leave the camera where it was.
    car->carTransform->SetRotation(Quat::Euler(20, 90, -15));
    Engine::Frame();
    ExpectNear(chase->cameraTransform->position(), followed, 1e-2f);

    // A camera still following would reach the car's new place within one frame, so standing still
    // shows that the flag is obeyed.
    race->SetCameraActive(false);
    car->carTransform->SetPosition({200, 1, 300});
    Engine::Frame();
    ExpectNear(chase->cameraTransform->position(), followed, 1e-2f);
}

} // namespace

namespace {

TEST_F(MainCameraTest, ADamagingHitShakesTheViewWhichSettlesBackOnItsChasePlace) {
    // MakeRace does not set this reference, so the test supplies the camera that a hit on the car
    // should shake.
    RaceManager::mainCamera = *chase;
    glm::vec3 carAt(7.5f, 1, 1);
    car->carTransform->SetPositionAndRotation(carAt, Quat::Euler(0, 0, 0));
    Engine::Frame();
    const glm::vec3 place = chase->cameraTransform->position();
    car->CarHitAt(0, carAt, false); // a harmless touch does not shake
    Engine::Frame();
    ExpectNear(chase->cameraTransform->position(), place, 1e-2f);

    car->CarHitAt(8, carAt, false);
    float largest = 0;
    // Takes the largest distance over ten frames, because in a single frame the shaking view may
    // pass close to its resting place.
    for (int i = 0; i < 10; ++i) {
        Engine::Frame();
        largest = std::max(largest, glm::length(chase->cameraTransform->position() - place));
    }
    EXPECT_GT(largest, 1.0f);
    // These frames come on top of the ten above, so the full shake time has passed before the last
    // check.
    for (int i = 0, n = static_cast<int>(MainCamera::kShakeTime * 60); i < n; ++i)
        Engine::Frame();
    ExpectNear(chase->cameraTransform->position(), place, 1e-2f);
}

} // namespace
