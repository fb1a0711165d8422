/*
 * Checks how a rigid body's velocity, position and sleep state answer to forces, drag, limits,
 * constraints, teleports and scene loads. The tests set a value or add a force, run one or more
 * frames of 1/60 s, and compare the result with a figure worked out by hand. Forces take effect in
 * the step, so a frame has to run before the velocity is read. Most bodies come from Floating,
 * which switches gravity off so that it does not blur the figures.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {
class RigidbodyTest : public PhysicsTest {
protected:
    // A 1 m box of this mass floating without gravity.
    static Rigidbody& Floating(float mass = 4.0f, glm::vec3 position = {0, 10, 0}) {
        Rigidbody& body = MakeBox("floating", position, glm::vec3(1.0f), mass);
        body.SetUseGravity(false);
        return body;
    }
};
} // namespace

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step of (2, 0, 0) on 4 kg
    };
    // On 4 kg for one step, Force gives 2 / 4 / 60 = 0.0083 m/s and Acceleration leaves out the
    // mass, 2 / 60 = 0.033. Impulse leaves out the time, 2 / 4 = 0.5, and VelocityChange leaves
    // out both.
    for (Case c : {Case{ForceMode::Force, 2.0f / 60.0f / 4.0f}, Case{ForceMode::Acceleration, 2.0f / 60.0f},
                   Case{ForceMode::Impulse, 0.5f}, Case{ForceMode::VelocityChange, 2.0f}}) {
        // Each case puts its body at the same place, so the one from the case before has to go
        // first.
        ResetWorld();
        Rigidbody& body = Floating();
        Engine::Frame();
        body.AddForce({2, 0, 0}, c.mode);
        Engine::Frame();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        Engine::Frame();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << "a force lasts one step";
    }
}

TEST_F(RigidbodyTest, RelativeForcesAndTorquesUseTheBodysAxes) {
    Rigidbody& body = Floating();
    body.transform().SetRotation(Quat::Euler(0, 90, 0)); // local +z is world +x
    Engine::Frame();
    body.AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    // The local z axis points along world x here, so the spin shows up in the x component.
    body.AddRelativeTorque({0, 0, 1}, ForceMode::VelocityChange);
    Engine::Frame();
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().x, 1.0f, 0.02f);
}

TEST_F(RigidbodyTest, DragScalesVelocityEachStepAndHugeAngularDragStopsTurning) {
    Rigidbody& body = Floating();
    body.SetDrag(3.0f);
    body.SetAngularDrag(5000.0f);
    Engine::Frame();
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 5, 0});
    Engine::RunFrames(10);
    // Each step multiplies the velocity by 1 - 3 / 60 = 0.95, so ten steps leave about 5.99 of the
    // 10 m/s.
    EXPECT_NEAR(body.velocity().x, 10.0f * std::pow(1.0f - 3.0f / 60.0f, 10.0f), 1e-3f);
    // Here 5000 / 60 is far above 1, so the same formula would give a factor near -82 and a
    // growing, flipping spin. An exact zero shows that the factor stops at 0.
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
    body.AddTorque({0, 100, 0});
    Engine::Frame();
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f)) << "not even a torque turns it";
}

TEST_F(RigidbodyTest, AngularSpeedIsLimited) {
    Rigidbody& body = Floating();
    Engine::Frame();
    // With no angular drag, the fall from 50 to 7 rad/s can come only from the speed limit.
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity({0, 50, 0});
    Engine::Frame();
    EXPECT_NEAR(glm::length(body.angularVelocity()), 7.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody& body = MakeBox("box", {0, 10, 0});
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Engine::Frame();
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(body.position().y, 10.0f) << "does not fall";
    EXPECT_NEAR(body.position().x, 1.0f, 0.03f) << "still moves sideways";
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
    // Lifting the constraints must let gravity act again. Half a second of free fall is about 1.2
    // m, enough to get below 9.
    body.SetConstraints(RigidbodyConstraints::None);
    RunSeconds(0.5f);
    EXPECT_LT(body.position().y, 9.0f);
}

TEST_F(RigidbodyTest, CentreOfMassIsTheCollidersCentroidUnlessSet) {
    GameObject& object = GameObject::Create("body");
    object.transform().SetPosition({0, 10, 0});
    object.AddComponent<BoxCollider>().SetCenter({0, 1, 0});
    auto& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Engine::Frame();
    // The box is centred 1 m above the object's origin, and the centre of mass is given in the
    // body's local space.
    EXPECT_NEAR(body.centerOfMass().y, 1.0f, 1e-5f);
    body.SetCenterOfMass({0, -0.5f, 0});
    Engine::Frame();
    EXPECT_NEAR(body.worldCenterOfMass().y, 9.5f, 1e-5f);
    // The push goes through the centre of mass at 10 - 0.5 = 9.5, so it has no lever arm and adds
    // no spin.
    body.AddForceAtPosition({10, 0, 0}, {0, 9.5f, 0}, ForceMode::Impulse);
    Engine::Frame();
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-5f)
        << "a push through the centre does not turn it";
    // This push passes 1.5 m above the centre of mass along +x, which makes a negative torque
    // about z.
    body.AddForceAtPosition({10, 0, 0}, {0, 11.0f, 0}, ForceMode::Impulse);
    Engine::Frame();
    EXPECT_LT(body.angularVelocity().z, -0.1f) << "a push above it tips it over";
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsTheBodyKeepingItsVelocity) {
    Rigidbody& body = Floating(1.0f);
    Engine::Frame();
    body.SetVelocity({0, 0, 6});
    Engine::Frame();
    body.transform().SetPosition({50, 0, 0});
    Engine::Frame();
    EXPECT_NEAR(body.position().x, 50.0f, 1e-4f);
    // The teleport sets z back to 0, dropping the 0.1 m already travelled. One step at 6 m/s then
    // adds 0.1 m again, so the velocity outlived the move.
    EXPECT_NEAR(body.position().z, 0.1f, 1e-4f);
    body.SetPosition({-5, 0, 0});
    Engine::Frame();
    EXPECT_NEAR(body.position().x, -5.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 6.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyWhereItIsSentAndPushesOthers) {
    MakeGround("ground");
    Rigidbody& pusher = MakeBox("pusher", {-3, 0.5f, 0}, glm::vec3(1.0f), 1.0f);
    pusher.SetIsKinematic(true);
    Rigidbody& box = MakeBox("box", {0, 0.5f, 0});
    RunSeconds(1.0f);
    EXPECT_NEAR(pusher.position().y, 0.5f, 1e-5f) << "gravity does not pull a kinematic body";
    for (int i = 0; i < 90; ++i) {
        // The target is set anew before every frame. Ninety moves of 4 / 60 m add up to 6 m, from
        // x = -3 to 3, at a speed of 4 m/s.
        pusher.MovePosition(pusher.position() + glm::vec3(4.0f / 60.0f, 0, 0));
        Engine::Frame();
    }
    EXPECT_NEAR(pusher.position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(pusher.velocity().x, 4.0f, 1e-2f);
    // The pusher's front face ends at 3 + 0.5, so a box left behind or passed through would have
    // its centre below 3.5.
    EXPECT_GT(box.position().x, 3.5f) << "the box was pushed ahead of it";
}

TEST_F(RigidbodyTest, KinematicBodyMadeDynamicTakesAnImpulseGivenInTheSameFrame) {
    // The tofu box: parked kinematic, then thrown: made dynamic, moved and pushed in one go.
    Rigidbody& box = MakeBox("tofu", {-1500, -1500, -1500}, glm::vec3(0.5f), 2.0f);
    box.SetIsKinematic(true);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(box.position().y, -1500.0f);
    // The order matters: the body has to be dynamic before the impulses, which must survive both
    // the switch and the teleport until the next step.
    box.SetIsKinematic(false);
    box.SetPosition({0, 10, 0});
    box.AddForce({4, 0, 0}, ForceMode::Impulse);
    box.AddRelativeTorque({0, 0.05f, 0}, ForceMode::Impulse);
    Engine::Frame();
    // An impulse of 4 on 2 kg gives 2 m/s.
    EXPECT_NEAR(box.velocity().x, 2.0f, 1e-4f);
    EXPECT_GT(box.angularVelocity().y, 0.1f);
    EXPECT_LT(box.velocity().y, 0.0f) << "falling";
}

TEST_F(RigidbodyTest, RestingBodySleepsAndWakesWhenPushedOrWhenItsGroundGoes) {
    MeshCollider& ground = MakeGround("ground");
    Rigidbody& box = MakeBox("box", {0, 0.6f, 0});
    RunSeconds(4.0f);
    ASSERT_TRUE(box.IsSleeping());
    box.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // Adding the force must wake the body at once, before a frame has run.
    EXPECT_FALSE(box.IsSleeping());
    Engine::Frame();
    EXPECT_GT(box.position().z, 0.0f);

    RunSeconds(5.0f);
    ASSERT_TRUE(box.IsSleeping());
    // Nothing touches the box itself here; losing the ground below it has to be enough to wake it.
    ground.gameObject().SetActive(false);
    RunSeconds(0.5f);
    EXPECT_LT(box.position().y, -0.5f) << "a sleeping body does not hang in the air";
}

TEST_F(RigidbodyTest, PersistentBodiesKeepMovingAcrossSceneLoadsAndLoadingScenesWait) {
    SceneManager::RegisterScene("Track", [](Scene&) { MakeBox("inTrack", {0, 10, 0}); });
    SceneManager::LoadScene("Track");
    Rigidbody& keeper = Floating(1.0f, {0, 0, 0});
    Object::DontDestroyOnLoad(keeper.gameObject());
    Engine::Frame();
    keeper.SetVelocity({1, 0, 0});
    auto load = SceneManager::LoadSceneAsync("Track");
    // The new scene is held back for 60 frames while the keeper's world goes on stepping; the two
    // frames after its release make up the 62 steps checked below.
    load->SetAllowSceneActivation(false);
    RunSeconds(1.0f);
    load->SetAllowSceneActivation(true);
    Engine::RunFrames(2);
    GameObject* fresh = GameObject::Find("inTrack");
    ASSERT_NE(fresh, nullptr);
    // The first inTrack has been falling for over a second, about 5 m, so a height near 10 also
    // shows that this is the new one.
    EXPECT_NEAR(fresh->transform().position().y, 10.0f, 0.05f) << "it only starts falling once active";
    EXPECT_NEAR(keeper.velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(keeper.position().x, 62.0f / 60.0f, 0.02f) << "62 steps at 1 m/s, through the scene change";
}

TEST_F(RigidbodyTest, BadValuesAreRejected) {
    Rigidbody& body = Floating();
    EXPECT_THROW(body.SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(body.SetDrag(-1.0f), std::invalid_argument);
    // Layers run from 0 to 31, so 32 is the first number out of range.
    EXPECT_THROW(Physics::IgnoreLayerCollision(3, 32), std::invalid_argument);
}
