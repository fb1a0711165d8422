/*
 * Puts a four-wheeled car on a flat road and compares its motion with figures worked out by hand:
 * rest height, rolling speed, braking and sideways grip. SetUp lays the road before a test body
 * runs, MakeCar builds the car above it, and RunSeconds advances the simulation until the springs
 * have settled. Only then do the tests set a velocity or a brake and measure, so that leftover
 * bouncing does not blur the result.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
// These figures both build the car and enter the expected results, so the two sides move together
// when one changes; the fixed tolerances and speed limits do not follow.
constexpr float kMass = 1000.0f;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000.0f;

class WheelColliderTest : public PhysicsTest {
protected:
    struct Car {
        Rigidbody* body;
        // In MakeCar's order: (-x, +z), (+x, +z), (-x, -z), (+x, -z). The pointers are borrowed
        // from the car's objects, so a new car is built after ResetWorld.
        std::vector<WheelCollider*> wheels;
    };

    // A four-wheeled body shaped like the player's car: a box body whose inside holds the tops of the wheels,
    // and a trigger in the way of one wheel's ray; neither may carry the car.
    static Car MakeCar(glm::vec3 position) {
        GameObject& root = GameObject::Create("car");
        root.transform().SetPosition(position);
        auto& box = root.AddComponent<BoxCollider>();
        box.SetSize({1.8f, 0.6f, 4.0f});
        // Centred 0.2 up, the box spans -0.1 to 0.5 in height, so the wheels' origins at height 0
        // lie inside it.
        box.SetCenter({0, 0.2f, 0});
        Car car{&root.AddComponent<Rigidbody>(), {}};
        car.body->SetMass(kMass);
        car.body->SetCenterOfMass({0, -0.3f, 0}); // low, as the car's "CenterOfMass" child sets it
        GameObject& holder = GameObject::Create("WheelColliders");
        holder.transform().SetParent(&root.transform(), false);
        for (glm::vec3 at : {glm::vec3(-0.8f, 0, 1.3f), glm::vec3(0.8f, 0, 1.3f), glm::vec3(-0.8f, 0, -1.3f),
                             glm::vec3(0.8f, 0, -1.3f)}) {
            GameObject& object = GameObject::Create("wheel");
            object.transform().SetParent(&holder.transform(), false);
            object.transform().SetLocalPosition(at);
            auto& wheel = object.AddComponent<WheelCollider>();
            wheel.SetRadius(kRadius);
            wheel.SetSuspensionDistance(kTravel);
            wheel.SetSuspensionSpring({kSpring, 4500.0f, 0.5f});
            wheel.SetMotorTorque(0.000001f);
            car.wheels.push_back(&wheel);
        }
        GameObject& sensor = GameObject::Create("sensor");
        sensor.transform().SetParent(&root.transform(), false);
        // Hangs under the second wheel, 0.15 to 0.35 below its origin. A wheel that took triggers
        // for ground would hold that corner of the car too high.
        sensor.transform().SetLocalPosition({0.8f, -0.25f, 1.3f});
        auto& trigger = sensor.AddComponent<BoxCollider>();
        trigger.SetSize({0.4f, 0.2f, 0.4f});
        trigger.SetIsTrigger(true);
        return car;
    }

    static void SetStiffness(const Car& car, float stiffness) {
        for (WheelCollider* wheel : car.wheels) {
            // Both curves are copies: the other friction values are kept, and the wheel changes
            // only when the curves are set again below.
            WheelFrictionCurve forward = wheel->forwardFriction(), sideways = wheel->sidewaysFriction();
            forward.stiffness = sideways.stiffness = stiffness;
            wheel->SetForwardFriction(forward);
            wheel->SetSidewaysFriction(sideways);
        }
    }

    void SetUp() override {
        PhysicsTest::SetUp();
        MakeRoad();
    }

    // Also points road_ at the collider that ground hits are compared with, so it must run again
    // after ResetWorld.
    void MakeRoad() {
        road_ = &MakeGround("road", 13, 200.0f);
        auto asphalt = std::make_shared<PhysicMaterial>("Road");
        asphalt->SetStaticFriction(1.0f);
        road_->SetSharedMaterial(asphalt);
    }

    MeshCollider* road_ = nullptr;
};
} // namespace

TEST_F(WheelColliderTest, CarSettlesAtTheRestHeightOfItsSuspension) {
    Car car = MakeCar({0, 1, 0});
    RunSeconds(3.0f);
    // Each spring carries a quarter of the weight beyond its target travel.
    float compression = 0.5f * kTravel + kMass * 9.81f / 4.0f / kSpring;
    // Compression is 0.15 + 2452.5 / 35000 = 0.22, which puts the body at 0.3 + 0.35 - 0.22 =
    // 0.43.
    float restHeight = kTravel + kRadius - compression;
    EXPECT_NEAR(car.body->position().y, restHeight, 0.005f);
    EXPECT_NEAR(car.body->position().x, 0.0f, 0.01f);
    EXPECT_NEAR(car.body->position().z, 0.0f, 0.01f);
    for (WheelCollider* wheel : car.wheels) {
        ASSERT_TRUE(wheel->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, road_) << "not the car's own box nor its trigger";
        EXPECT_EQ(hit.collider->sharedMaterial()->staticFriction(), 1.0f);
        EXPECT_NEAR(hit.force, kMass * 9.81f / 4.0f, 25.0f);
        glm::vec3 position;
        glm::quat rotation;
        wheel->GetWorldPose(position, rotation);
        // The wheel hangs the unused 0.08 of travel below its mount at 0.43, so its centre is one
        // radius, 0.35, above the road.
        EXPECT_NEAR(position.y, kRadius, 0.005f) << "the visible wheel stands on the road";
    }
}

TEST_F(WheelColliderTest, FreeWheelsRollOnAndBrakesStopTheCar) {
    struct Case {
        float brakeTorque;
        float lowest, highest; // speed after 2 s, from 5 m/s
    };
    for (Case c : {Case{0.0f, 4.6f, 5.0f}, Case{3000.0f, 0.0f, 0.1f}}) {
        ResetWorld();
        MakeRoad();
        // Starts just above the rest height of 0.43, so the short drop has died out before the
        // speed is set.
        Car car = MakeCar({0, 0.45f, 0});
        RunSeconds(1.5f);
        car.body->SetVelocity({0, 0, 5});
        for (WheelCollider* wheel : car.wheels)
            wheel->SetBrakeTorque(c.brakeTorque);
        RunSeconds(2.0f);
        float speed = car.body->velocity().z;
        EXPECT_GE(speed, c.lowest) << "brake " << c.brakeTorque;
        EXPECT_LE(speed, c.highest) << "brake " << c.brakeTorque;
        if (c.brakeTorque == 0.0f) {
            // One turn covers 2 * PI * 0.35 = 2.2 m, so 5 m/s is about 136 turns a minute. Wheels
            // that slid or spun would miss the 2 % band.
            float rolling = speed / (2.0f * Mathf::PI * kRadius) * 60.0f;
            for (WheelCollider* wheel : car.wheels)
                EXPECT_NEAR(wheel->rpm(), rolling, 0.02f * rolling);
            EXPECT_NEAR(car.body->position().x, 0.0f, 0.05f) << "straight on";
        }
    }
}

TEST_F(WheelColliderTest, StifferSidewaysGripResistsASidewaysPushMore) {
    Car loose = MakeCar({-10, 0.45f, 0});
    Car grippy = MakeCar({10, 0.45f, 0});
    SetStiffness(loose, 1.0f);
    SetStiffness(grippy, 5.2f);
    RunSeconds(1.5f);
    loose.body->SetVelocity({3, 0, 0});
    grippy.body->SetVelocity({3, 0, 0});
    // Kept short on purpose of the comparison: at about 1 g the loose car loses 9.81 * 0.1 = 1 of
    // its 3 m/s, while 5.2 times that grip could take all of it. After a longer run both cars
    // would stand still.
    RunSeconds(0.1f);
    float looseSpeed = loose.body->velocity().x, grippySpeed = grippy.body->velocity().x;
    EXPECT_GT(looseSpeed, 1.5f) << "stiffness 1 holds the car back by at most about g";
    EXPECT_LT(grippySpeed, 0.5f * looseSpeed);
    WheelHit hit;
    ASSERT_TRUE(loose.wheels[0]->GetGroundHit(hit));
    EXPECT_GT(hit.sidewaysSlip, 0.0f) << "sliding towards its right";
}
