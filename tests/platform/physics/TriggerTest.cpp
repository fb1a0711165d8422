/*
 * Checks when trigger messages are sent, to whom and how often. Tests overlap a trigger box with a
 * body, end the overlap in some way, and read the ContactRecorder on either side. The recorder's
 * log gives the order and the counters catch repeats, so an enter must be matched by one exit
 * however the overlap ends. Messages arrive while frames run, so changes made by a test are
 * followed by frames before it looks.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
class TriggerTest : public PhysicsTest {
protected:
    // A static 2 m trigger box at the origin with a recorder.
    static BoxCollider& MakeTrigger(const std::string& name = "coin", glm::vec3 position = glm::vec3(0.0f)) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(glm::vec3(2.0f));
        box.SetIsTrigger(true);
        object.AddComponent<ContactRecorder>();
        return box;
    }
    // A body without gravity sliding along +x at 6 m/s from x = -5.
    static Rigidbody& MakeCar() {
        Rigidbody& car = MakeBox("car", {-5, 0, 0});
        car.SetUseGravity(false);
        car.SetVelocity({6, 0, 0});
        car.gameObject().AddComponent<ContactRecorder>();
        return car;
    }
};
} // namespace

TEST_F(TriggerTest, BodyPassingThroughEntersAndExitsOnceOnBothSides) {
    BoxCollider& coin = MakeTrigger();
    Rigidbody& car = MakeCar();
    // The car's front starts at x = -4.5 and meets the trigger's side at -1 after about 0.58 s;
    // its back leaves the far side after about 1.08 s. Two seconds therefore cover the whole pass.
    RunSeconds(2.0f);
    auto& coinRecorder = *coin.GetComponent<ContactRecorder>();
    auto& carRecorder = *car.GetComponent<ContactRecorder>();
    EXPECT_EQ(coinRecorder.log, (std::vector<std::string>{"enter:car", "exit:car"}));
    EXPECT_EQ(carRecorder.log, (std::vector<std::string>{"enter:coin", "exit:coin"}));
    // 3 m of overlap (the 1 m box across the 2 m trigger) at 6 m/s is about 30 steps.
    EXPECT_NEAR(coinRecorder.triggerStays, 30, 3);
    EXPECT_EQ(carRecorder.collisionEnters, 0) << "a trigger does not collide";
    EXPECT_NEAR(car.velocity().x, 6.0f, 1e-4f);
}

TEST_F(TriggerTest, OverlapEndsExactlyOnceHoweverItEnds) {
    enum class End {
        DisableTrigger,
        DeactivateTrigger,
        DestroyTrigger,
        TeleportCar,
        DisableCarCollider,
        DestroyCar
    };
    for (End end : {End::DisableTrigger, End::DeactivateTrigger, End::DestroyTrigger, End::TeleportCar,
                    End::DisableCarCollider, End::DestroyCar}) {
        ResetWorld();
        // These are held through Ref because some cases destroy the coin or the car while the test
        // goes on.
        Ref<BoxCollider> coin(MakeTrigger());
        // The car starts inside the trigger, so the enter comes without any movement and each case
        // differs only in how the overlap ends.
        Rigidbody& car = MakeBox("car", {0, 0, 0});
        car.SetUseGravity(false);
        Ref<ContactRecorder> carRecorder(car.gameObject().AddComponent<ContactRecorder>());
        Ref<ContactRecorder> coinRecorder(coin->GetComponent<ContactRecorder>());
        RunSeconds(0.5f);
        ASSERT_EQ(carRecorder->triggerEnters, 1);
        switch (end) {
        case End::DisableTrigger:
            coin->SetEnabled(false);
            break;
        case End::DeactivateTrigger:
            coin->gameObject().SetActive(false);
            break;
        case End::DestroyTrigger:
            Object::Destroy(coin->gameObject());
            break;
        case End::TeleportCar:
            car.transform().SetPosition({30, 0, 0});
            break;
        case End::DisableCarCollider:
            car.GetComponent<BoxCollider>()->SetEnabled(false);
            break;
        case End::DestroyCar:
            Object::Destroy(car.gameObject());
            break;
        }
        RunSeconds(0.5f);
        int label = static_cast<int>(end);
        // Destroying the car takes its recorder with it, so that case reads the coin's; the others
        // read the car's.
        ContactRecorder& survivor = end == End::DestroyCar ? *coinRecorder : *carRecorder;
        EXPECT_EQ(survivor.triggerEnters, 1) << label;
        EXPECT_EQ(survivor.triggerExits, 1) << label;
        // The coin's own exit is checked only where its object stays active and alive, so
        // deactivating or destroying it is left out.
        if (end == End::DisableTrigger || end == End::TeleportCar || end == End::DisableCarCollider) {
            EXPECT_EQ(coinRecorder->triggerExits, 1) << label << ": the trigger's own object hears it too";
        }
    }
}

TEST_F(TriggerTest, TriggerSwitchedOffOnEntryCountsOnceEvenForABodyOfTwoColliders) {
    // A pickup that disables itself when caught, met by a car with two boxes in it at once.
    struct Pickup : ContactRecorder {
        void OnTriggerEnter(Collider& other) override {
            // The base call comes first so that the catch is counted and logged before the trigger
            // is switched off. Doing this inside the callback changes the overlap while its
            // messages are being delivered.
            ContactRecorder::OnTriggerEnter(other);
            GetComponent<BoxCollider>()->SetEnabled(false);
        }
    };
    GameObject& coin = GameObject::Create("coin");
    auto& trigger = coin.AddComponent<BoxCollider>();
    trigger.SetSize(glm::vec3(4.0f));
    trigger.SetIsTrigger(true);
    auto& pickup = coin.AddComponent<Pickup>();

    Rigidbody& car = MakeBox("car", {-6, 0, 0});
    car.SetUseGravity(false);
    GameObject& nose = GameObject::Create("nose");
    nose.transform().SetParent(&car.transform(), false);
    nose.transform().SetLocalPosition({0.5f, 0, 0});
    nose.AddComponent<BoxCollider>();
    auto& carRecorder = car.gameObject().AddComponent<ContactRecorder>();
    // This frame runs with the car still outside: its two boxes span x = -6.5 to -5, and the
    // trigger starts at -2.
    Engine::Frame();
    car.SetPosition({0, 0, 0}); // both boxes arrive inside in the same step
    RunSeconds(0.5f);
    // Two colliders came in, yet either side hears one enter: the second box must not add another
    // after the trigger has gone off.
    EXPECT_EQ(pickup.triggerEnters, 1);
    EXPECT_EQ(carRecorder.triggerEnters, 1);
    EXPECT_EQ(carRecorder.triggerExits, 1) << "switched off while inside";
    // Being disabled must still close the overlap, so the pickup gets an exit although its own
    // trigger is off by then.
    EXPECT_EQ(pickup.triggerExits, 1);
}

TEST_F(TriggerTest, TriggerOnAKinematicBodySeesStaticAndMovingColliders) {
    // A traffic car's front sensor: it counts what is in the way, static or not.
    Rigidbody& traffic = MakeBox("traffic", {0, 0, 0});
    traffic.SetIsKinematic(true);
    GameObject& sensor = GameObject::Create("sensor");
    sensor.transform().SetParent(&traffic.transform(), false);
    sensor.transform().SetLocalPosition({0, 0, 3});
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    // The sensor reaches from z = 1 to 5 and the rock's near side is at 7.5, so nothing is heard
    // until the body has moved 2.5 m.
    sensorBox.SetSize({2, 1, 4});
    sensorBox.SetIsTrigger(true);
    auto& heard = traffic.gameObject().AddComponent<ContactRecorder>();

    GameObject& rock = GameObject::Create("rock");
    rock.transform().SetPosition({0, 0, 8});
    rock.AddComponent<SphereCollider>();
    Engine::RunFrames(5);
    EXPECT_EQ(heard.triggerEnters, 0);
    for (int i = 0; i < 30; ++i) {
        // Thirty moves of 0.1 m carry the sensor's far end to z = 8, into the rock, while the
        // body's own front stops at 3.5, well short of it.
        traffic.MovePosition(traffic.position() + glm::vec3(0, 0, 0.1f));
        Engine::Frame();
    }
    EXPECT_EQ(heard.log, (std::vector<std::string>{"enter:rock"})) << "the body's object hears its sensor";
    EXPECT_EQ(sensorBox.attachedRigidbody(), &traffic);
}

TEST_F(TriggerTest, ASensorRestingInTheGroundStaysUntilItMovesOrItsLayersPart) {
    // A signpost's sensor on a kinematic body, sunk into the ground mesh, with nothing moving for a while.
    MakeGround("ground", 12);
    Rigidbody& post = MakeBox("post", {0, 0, 0});
    post.SetIsKinematic(true);
    // The post now has two boxes, the solid one from MakeBox and this trigger. The recorder logs
    // collisions and triggers alike, so the single entry below also shows that the solid box
    // reports no collision with the ground.
    auto& sensor = post.gameObject().AddComponent<BoxCollider>();
    sensor.SetSize({1, 2, 1});
    sensor.SetIsTrigger(true);
    auto& heard = post.gameObject().AddComponent<ContactRecorder>();
    post.gameObject().SetLayer(18);
    Engine::RunFrames(30);
    EXPECT_EQ(heard.log, (std::vector<std::string>{"enter:ground"}));
    // Thirty frames run; the margin leaves room for the step that reports the enter.
    EXPECT_GE(heard.triggerStays, 28) << "every step of the rest reports the stay";

    // Neither object moves here. Parting the two layers must end the overlap by itself, and
    // joining them again must start a new one.
    Physics::IgnoreLayerCollision(12, 18, true);
    Engine::RunFrames(2);
    Physics::IgnoreLayerCollision(12, 18, false);
    Engine::RunFrames(2);
    EXPECT_EQ(heard.log, (std::vector<std::string>{"enter:ground", "exit:ground", "enter:ground"}));

    // At y = 5 the 2 m high sensor spans 4 to 6, clear of the ground mesh at 0.
    post.MovePosition({0, 5, 0});
    Engine::RunFrames(2);
    EXPECT_EQ(heard.log.back(), "exit:ground");
    post.MovePosition({0, 0, 0});
    Engine::RunFrames(2);
    EXPECT_EQ(heard.log.back(), "enter:ground");
}

TEST_F(TriggerTest, StaticTriggerIgnoresStaticColliders) {
    BoxCollider& coin = MakeTrigger();
    // The wall is created at the origin, right inside the trigger. Neither object has a Rigidbody,
    // so the overlap must stay silent, unlike the sensor on a kinematic body, which does hear
    // static colliders.
    GameObject::Create("wall").AddComponent<BoxCollider>();
    Engine::RunFrames(5);
    EXPECT_EQ(coin.GetComponent<ContactRecorder>()->triggerEnters, 0);
}
