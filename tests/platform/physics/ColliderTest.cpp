/*
 * Drops bodies onto colliders and casts rays at them to check shapes, materials and the link
 * between a collider and its body. Rays measure where a surface really is, while falling bodies
 * show how it behaves over simulated time. The ground, the boxes and the contact recorder come
 * from the shared physics fixture. Expected heights follow from unit boxes and balls of radius
 * 0.5, whose centres rest half a metre above whatever carries them.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"

namespace {
class ColliderTest : public PhysicsTest {
protected:
    // Returns -1 when nothing is hit, which can't be mistaken for a hit because distances are not
    // negative.
    static float DistanceDown(glm::vec3 from) {
        RaycastHit hit;
        return Physics::Raycast(from, {0, -1, 0}, hit) ? hit.distance : -1.0f;
    }
};
} // namespace

TEST_F(ColliderTest, BoxDroppedOnAMeshComesToRestOnItsSurface) {
    MakeGround("ground");
    Rigidbody& box = MakeBox("box", {0.3f, 3.0f, -0.2f});
    RunSeconds(4.0f);
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.position().x, 0.3f, 0.01f);
    EXPECT_LT(glm::length(box.velocity()), 0.05f);
}

TEST_F(ColliderTest, OnlySettingTheMeshAgainRebuildsTheShape) {
    MeshCollider& ground = MakeGround("ground");
    // Holds the very mesh the collider uses, so the edit below changes shared data and not a copy.
    std::shared_ptr<Mesh> mesh = ground.sharedMesh();
    ASSERT_NEAR(DistanceDown({1, 10, 1}), 10.0f, 1e-3f);

    std::vector<glm::vec3> raised = mesh->vertices();
    for (glm::vec3& v : raised)
        v.y = 2.0f;
    mesh->SetVertices(raised);
    Engine::Frame();
    EXPECT_NEAR(DistanceDown({1, 10, 1}), 10.0f, 1e-3f) << "editing the mesh alone must not move the shape";

    // The pointer is the same as before, so skipping the work for an unchanged mesh would break
    // this. The surface is now at y = 2, and 10 - 2 = 8 without another frame.
    ground.SetSharedMesh(mesh);
    EXPECT_NEAR(DistanceDown({1, 10, 1}), 8.0f, 1e-3f);

    ground.SetSharedMesh(FlatMesh(5.0f, -1.0f));
    // The new mesh lies at y = -1, so the ray travels 10 + 1 = 11.
    EXPECT_NEAR(DistanceDown({1, 10, 1}), 11.0f, 1e-3f);
    EXPECT_FLOAT_EQ(DistanceDown({20, 10, 1}), -1.0f) << "the smaller mesh ends at 5 m";
}

TEST_F(ColliderTest, MeshWithATriangleOutsideItsVerticesIsRejected) {
    auto& collider = GameObject::Create("ground").AddComponent<MeshCollider>();
    auto mesh = FlatMesh(1.0f);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}); // the old triangles now point past the vertices
    // Building a shape from such indices would read beyond the vertex array, so the mesh has to be
    // refused when it is set.
    EXPECT_THROW(collider.SetSharedMesh(mesh), std::invalid_argument);
}

TEST_F(ColliderTest, MaterialValuesReadBackExactlyAsSet) {
    MeshCollider& ground = MakeGround("ground");
    EXPECT_FLOAT_EQ(ground.sharedMaterial()->staticFriction(), 0.6f) << "the default material";
    auto offRoad = std::make_shared<PhysicMaterial>("OffRoad");
    offRoad->SetStaticFriction(5.2f);
    ground.SetSharedMaterial(offRoad);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    // Compared exactly on purpose: a friction far above 1 must come back neither clamped nor
    // rounded.
    EXPECT_EQ(hit.collider->sharedMaterial()->staticFriction(), 5.2f);
    EXPECT_THROW(offRoad->SetBounciness(1.5f), std::invalid_argument);
}

TEST_F(ColliderTest, BouncinessDecidesHowHighABallComesBack) {
    struct Case {
        float bounciness;
        float lowest, highest; // of the top of the first bounce, dropped from 3 m
    };
    for (Case c : {Case{0.0f, 0.0f, 0.6f}, Case{1.0f, 2.0f, 3.2f}}) {
        ResetWorld();
        auto material = std::make_shared<PhysicMaterial>();
        material->SetBounciness(c.bounciness);
        // Ground and ball share one material, so the pair's bounciness is 0 or 1 whether the two
        // values are averaged, multiplied or the larger one is taken.
        MakeGround("ground").SetSharedMaterial(material);
        GameObject& ball = GameObject::Create("ball");
        // The centre starts at 3.5 because the radius is 0.5, which leaves the ball's underside 3
        // m above the ground.
        ball.transform().SetPosition({0, 3.5f, 0});
        auto& sphere = ball.AddComponent<SphereCollider>();
        sphere.SetSharedMaterial(material);
        auto& body = ball.AddComponent<Rigidbody>();
        RunSeconds(0.8f); // it lands after about 0.75 s
        float top = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Engine::Frame();
            // Taking off the radius gives the height of the underside. Tracking starts after the
            // landing, so the drop itself does not count as a bounce.
            top = std::max(top, body.position().y - 0.5f);
        }
        EXPECT_GE(top, c.lowest) << "bounciness " << c.bounciness;
        EXPECT_LE(top, c.highest) << "bounciness " << c.bounciness;
    }
}

TEST_F(ColliderTest, ChildCollidersBelongToTheBodyAbove) {
    MakeGround("ground");
    GameObject& car = GameObject::Create("car");
    car.transform().SetPosition({0, 3, 0});
    auto& body = car.AddComponent<Rigidbody>();
    auto& recorder = car.AddComponent<ContactRecorder>();
    GameObject& bumper = GameObject::Create("bumper");
    bumper.transform().SetParent(&car.transform(), false);
    // The box hangs 1 m below the car's origin, at y = 2 to begin with, and is the body's sole
    // collider.
    bumper.transform().SetLocalPosition({0, -1, 0});
    auto& box = bumper.AddComponent<BoxCollider>();
    auto& bumperRecorder = bumper.AddComponent<ContactRecorder>();

    EXPECT_EQ(box.attachedRigidbody(), &body);
    RunSeconds(3.0f);
    // The box's centre rests at 0.5 and the car's origin sits 1 m above it, hence 1.5.
    EXPECT_NEAR(car.transform().position().y, 1.5f, 0.02f) << "the child's box carries the body";
    // The mass sits where the child's box is, not at the body's own origin.
    EXPECT_NEAR(body.centerOfMass().y, -1.0f, 1e-4f);
    EXPECT_EQ(recorder.collisionEnters, 1) << "the body's object hears of its child's contacts";
    EXPECT_EQ(bumperRecorder.collisionEnters, 1);

    Object::Destroy(body);
    // The collider is checked after a frame has passed, so that the destruction has taken effect.
    Engine::Frame();
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "without its body the collider is static";
    Rigidbody& falling = MakeBox("falling", {0, 4, 0});
    RunSeconds(2.0f);
    // The bumper's centre stays at 0.5 and its top at 1.0, so a unit box on it rests at 1.5.
    EXPECT_NEAR(falling.position().y, 1.5f, 0.03f) << "lands on the now static bumper";
}
