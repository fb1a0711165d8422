/*
 * Switches collisions between pairs of layers off and on and watches whether boxes fall through,
 * rest, or get pushed apart. The setting is global to the physics world and is changed while
 * bodies are already in contact, overlapping or asleep, so existing pairs have to follow it as
 * well as new ones.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {
class LayerCollisionTest : public PhysicsTest {
protected:
    static constexpr int kRoad = 13, kCar = 17, kTraffic = 16;
};
} // namespace

TEST_F(LayerCollisionTest, IgnoredPairPassesThroughAndSwitchingItBackStopsTheNext) {
    MakeGround("road", kRoad);
    Physics::IgnoreLayerCollision(kCar, kRoad);
    // Set as car and road but asked as road and car: the order of the two layers must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kRoad, kCar));
    Rigidbody& first = MakeBox("first", {0, 2, 0}, glm::vec3(1.0f), 1.0f, kCar);
    Rigidbody& other = MakeBox("other", {5, 2, 0}, glm::vec3(1.0f), 1.0f, 0);
    RunSeconds(1.5f);
    EXPECT_LT(first.position().y, -2.0f);
    EXPECT_NEAR(other.position().y, 0.5f, 0.02f) << "other layers still collide";

    Physics::IgnoreLayerCollision(kCar, kRoad, false);
    // A fresh box is needed, since the first one is already far below the road. The boxes stand 5
    // m apart so that they don't touch each other.
    Rigidbody& second = MakeBox("second", {-5, 2, 0}, glm::vec3(1.0f), 1.0f, kCar);
    RunSeconds(1.5f);
    EXPECT_NEAR(second.position().y, 0.5f, 0.02f);
}

TEST_F(LayerCollisionTest, SwitchingOffAPairThatTouchesPartsItAtTheNextStep) {
    // The blink after a restart: the car overlaps traffic when its layers are switched off and back on.
    MakeGround("road", kRoad);
    Rigidbody& car = MakeBox("car", {0, 0.5f, 0}, glm::vec3(1.0f), 1.0f, kCar);
    auto& recorder = car.gameObject().AddComponent<ContactRecorder>();
    RunSeconds(4.0f);
    // The car has to be asleep first, because a sleeping body would otherwise hang in the air when
    // its support goes.
    ASSERT_TRUE(car.IsSleeping());
    ASSERT_EQ(recorder.collisionEnters, 1);

    Physics::IgnoreLayerCollision(kCar, kRoad);
    Engine::Frame();
    EXPECT_EQ(recorder.collisionExits, 1);
    RunSeconds(0.5f);
    EXPECT_LT(car.position().y, -0.5f) << "the sleeping car noticed its road is gone";

    // The road is switched back on so that the overlapping pair below has ground to stand on.
    Physics::IgnoreLayerCollision(kCar, kRoad, false);
    Physics::IgnoreLayerCollision(kCar, kTraffic);
    Rigidbody& traffic = MakeBox("traffic", {10, 0.5f, 0}, glm::vec3(1.0f), 1.0f, kTraffic);
    Rigidbody& blinking = MakeBox("blinking", {10, 0.5f, 0}, glm::vec3(1.0f), 1.0f, kCar);
    RunSeconds(1.0f);
    EXPECT_NEAR(glm::length(blinking.position() - traffic.position()), 0.0f, 0.05f) << "overlap, untouched";
    Physics::IgnoreLayerCollision(kCar, kTraffic, false);
    RunSeconds(1.0f);
    // Unit boxes side by side have centres about 1 m apart; 0.9 allows for a little remaining
    // overlap.
    EXPECT_GT(glm::length(blinking.position() - traffic.position()), 0.9f) << "pushed apart once back on";
}
