// The physics worlds only hear of the transforms that moved; these catch a move that would go unseen.
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {
class TransformSyncTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        MakeGround("terrain", 0, 100.0f, 0.0f);
    }

    // Name of what a ray straight down from 50 m above (x, z) meets first, or "" for nothing.
    static std::string DownAt(float x, float z) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 50, z}, {0, -1, 0}, hit)) return "";
        return hit.collider->name();
    }

    // A chain of plain objects, each a child of the one before; the last is returned.
    static GameObject& Chain(std::initializer_list<const char*> names) {
        GameObject* parent = nullptr;
        for (const char* name : names) {
            GameObject& object = GameObject::Create(name);
            if (parent) object.transform().SetParent(&parent->transform(), false);
            parent = &object;
        }
        return *parent;
    }
};
} // namespace

TEST_F(TransformSyncTest, ARayMeetsAColliderWhoseGrandparentMovedInTheSameFrame) {
    GameObject& sign = Chain({"yard", "post", "sign"});
    sign.transform().SetLocalPosition({0, 2, 0});
    sign.AddComponent<BoxCollider>();
    Transform& yard = sign.transform().root();
    yard.SetPosition({10, 0, 10});
    ASSERT_EQ(DownAt(10, 10), "sign");

    yard.SetPosition({-20, 0, 30});
    EXPECT_EQ(DownAt(-20, 30), "sign") << "the grandchild went along with its grandparent";
    EXPECT_EQ(DownAt(10, 10), "terrain") << "and is gone from its old place";
    auto near = Physics::OverlapSphere({-20, 2, 30}, 0.2f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near.front()->name(), "sign");

    // A turn of the grandparent swings the grandchild around it.
    sign.transform().parent()->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(DownAt(-15, 30), "sign");
    yard.SetRotation(Quat::Euler({0, 90, 0}));
    EXPECT_EQ(DownAt(-20, 25), "sign") << "+x turned onto -z";
    EXPECT_EQ(DownAt(-15, 30), "terrain");
}

TEST_F(TransformSyncTest, AStaticColliderMovesWithItsOwnTransformBelowAParent) {
    GameObject& rock = Chain({"pile", "rock"});
    rock.AddComponent<BoxCollider>();
    rock.transform().root().SetPosition({0, 1, 0});
    rock.transform().SetLocalPosition({30, 0, 0});
    EXPECT_EQ(DownAt(30, 0), "rock");

    rock.transform().SetLocalPosition({0, 0, -30});
    EXPECT_EQ(DownAt(0, -30), "rock");
    EXPECT_EQ(DownAt(30, 0), "terrain");

    // A new parent elsewhere, keeping the local place: the rock is at the new parent's side at once.
    GameObject& other = GameObject::Create("other");
    other.transform().SetPosition({40, 1, 40});
    rock.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(DownAt(40, 10), "rock");
    EXPECT_EQ(DownAt(0, -30), "terrain");

    // The parent's scale reaches the shape: twice as tall, its top is 1 m higher.
    other.transform().SetLocalScale(glm::vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40, 50, -20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "rock");
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f) << "a 2 m box around y = 1";
}

TEST_F(TransformSyncTest, AColliderSwitchedOffAndOnKeepsReportingItsMoves) {
    GameObject& crate = GameObject::Create("crate");
    auto& box = crate.AddComponent<BoxCollider>();
    crate.transform().SetPosition({20, 1, 0});
    ASSERT_EQ(DownAt(20, 0), "crate");
    for (int round = 0; round < 2; ++round) {
        box.SetEnabled(false);
        crate.transform().SetPosition({-20, 1, 0});
        EXPECT_EQ(DownAt(-20, 0), "terrain") << "switched off";
        box.SetEnabled(true);
        EXPECT_EQ(DownAt(-20, 0), "crate");
        crate.transform().SetPosition({20, 1, 0});
        EXPECT_EQ(DownAt(20, 0), "crate") << round;
        EXPECT_EQ(DownAt(-20, 0), "terrain") << round;
    }
    // Moved, then switched off before anything looked: nothing is left behind at either place.
    crate.transform().SetPosition({0, 1, 20});
    crate.SetActive(false);
    EXPECT_EQ(DownAt(0, 20), "terrain");
    EXPECT_EQ(DownAt(20, 0), "terrain");
    crate.SetActive(true);
    EXPECT_EQ(DownAt(0, 20), "crate");
    crate.transform().SetPosition({0, 1, -20});
    Object::Destroy(crate);
    Engine::Frame();
    EXPECT_EQ(DownAt(0, -20), "terrain");
}

TEST_F(TransformSyncTest, BodiesAndTheirPartsFollowMovesOfTheirAncestors) {
    // A dynamic body below a plain parent: moving the parent teleports it.
    GameObject& trailer = Chain({"hitch", "trailer"});
    trailer.AddComponent<BoxCollider>();
    auto& body = trailer.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    trailer.transform().root().SetPosition({0, 5, 0});
    Engine::Frame();
    trailer.transform().root().SetPosition({25, 5, 25});
    EXPECT_EQ(DownAt(25, 25), "trailer");
    EXPECT_EQ(DownAt(0, 0), "terrain");
    Engine::Frame();
    EXPECT_NEAR(body.position().x, 25.0f, 1e-4f) << "the step kept it where it was sent";

    // A part two levels below the body: moving the level between shifts the part inside the body.
    GameObject& bracket = GameObject::Create("bracket");
    bracket.transform().SetParent(&trailer.transform(), false);
    GameObject& lamp = GameObject::Create("lamp");
    lamp.transform().SetParent(&bracket.transform(), false);
    lamp.transform().SetLocalPosition({0, 2, 0});
    lamp.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
    Engine::Frame();
    ASSERT_EQ(DownAt(25, 25), "lamp");
    bracket.transform().SetLocalPosition({0, 0, -4});
    EXPECT_EQ(DownAt(25, 25), "trailer") << "the lamp went from above the trailer";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({25, 50, 21}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "lamp");
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST_F(TransformSyncTest, GroundUnderASleepingBodyMovedThroughItsParentWakesTheBody) {
    GameObject& slab = Chain({"bridge", "slab"});
    auto& deck = slab.AddComponent<MeshCollider>();
    deck.SetSharedMesh(FlatMesh(3.0f, 0.0f, 2));
    slab.transform().root().SetPosition({60, 5, 60});
    Rigidbody& box = MakeBox("box", {60, 5.6f, 60});
    RunSeconds(4.0f);
    ASSERT_TRUE(box.IsSleeping());
    ASSERT_NEAR(box.position().y, 5.5f, 0.05f);

    slab.transform().root().SetPosition({60, 3, 60});
    RunSeconds(1.5f);
    EXPECT_NEAR(box.position().y, 3.5f, 0.05f) << "it woke, fell and rests on the slab again";
}

TEST_F(TransformSyncTest, ObjectsKeptAcrossSceneLoadsMeetEachOther) {
    // Moving into the persistent set touches no transform; the step still puts both into its world.
    MeshCollider& floor = MakeGround("floor", 0, 5.0f, 2.0f);
    Object::DontDestroyOnLoad(floor.gameObject());
    Engine::Frame();
    Rigidbody& box = MakeBox("kept", {0, 4, 0});
    Object::DontDestroyOnLoad(box.gameObject());
    RunSeconds(2.0f);
    EXPECT_NEAR(box.position().y, 2.5f, 0.05f) << "it rests on the kept floor, not on the scene's terrain";
}
