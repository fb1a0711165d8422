/*
 * Builds small object hierarchies and checks world and local poses, name lookup, sibling order and
 * turning against values worked out by hand. Poses are compared through one helper with a small
 * tolerance, since rotations leave rounding errors. Many checks build on the pose left by the
 * lines above them, so the order of statements within a test matters.
 */
#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "support/EngineFixture.h"

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
using TransformTest = EngineTest;
} // namespace

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValuesAsAsked) {
    Transform& parent = GameObject::Create("parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& a = GameObject::Create("a").transform();
    a.SetPosition({10, 0, 4});
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {10, 0, 4});
    // The parent's 90 degree yaw turns its local +x to world -z. The world offset (0, 0, 4) is
    // therefore -4 along local x, and the parent's scale of 2 halves it to -2.
    ExpectNear(a.localPosition(), {-2, 0, 0});
    ExpectNear(a.lossyScale(), {1, 1, 1});

    Transform& b = GameObject::Create("b").transform();
    b.SetLocalPosition({0, 0, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {0, 0, 1});
    ExpectNear(b.position(), {12, 0, 0}); // parent's forward is +x, scaled by 2
    ExpectNear(b.forward(), {1, 0, 0});

    parent.SetPosition({0, 0, 0});
    ExpectNear(b.position(), {2, 0, 0}); // children follow their parent
    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {2, 0, 0});
    // Its own local scale was 1 under a parent of scale 2, so keeping the world pose while
    // detaching must leave it at 2.
    ExpectNear(b.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, PointsAndDirectionsRoundTripThroughTheHierarchy) {
    Transform& root = GameObject::Create("root").transform();
    root.SetPositionAndRotation({1, 2, 3}, Quat::Euler(30, 45, 10));
    Transform& child = GameObject::Create("child").transform();
    child.SetParent(&root, false);
    child.SetLocalPosition({0, 1, 0});
    child.SetLocalRotation(Quat::Euler(0, -45, 0));
    glm::vec3 p(3, -2, 7);
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
    ExpectNear(child.InverseTransformDirection(child.TransformDirection(p)), p);
    ExpectNear(child.TransformDirection({0, 0, 1}), child.forward());
}

TEST_F(TransformTest, FindWalksChildNamesAndSiblingOrderCanChange) {
    Transform& car = GameObject::Create("car").transform();
    Transform& wheels = GameObject::Create("wheels").transform();
    Transform& front = GameObject::Create("front").transform();
    Transform& rear = GameObject::Create("rear").transform();
    wheels.SetParent(&car);
    front.SetParent(&wheels);
    rear.SetParent(&wheels);
    EXPECT_EQ(car.Find("wheels/rear"), &rear);
    EXPECT_EQ(car.Find("wheels/side"), nullptr);
    // Children start in the order they were attached, front then rear, so this has to move rear
    // from index 1 to 0.
    rear.SetAsFirstSibling();
    EXPECT_EQ(&wheels.GetChild(0), &rear);
    EXPECT_EQ(rear.GetSiblingIndex(), 0);
    // front is a grandchild of car, so accepting it as car's parent would close a loop in the
    // hierarchy.
    EXPECT_THROW(car.SetParent(&front), std::invalid_argument);
    car.Find("wheels")->DetachChildren();
    EXPECT_EQ(wheels.childCount(), 0);
}

TEST_F(TransformTest, LookAtAndRotateFollowTheEngineConventions) {
    Transform& t = GameObject::Create("t").transform();
    t.LookAt({5, 0, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.eulerAngles(), {0, 90, 0});
    t.Rotate({0, 90, 0});
    // The turn adds to the 90 degrees already there; a yaw of 180 faces -z.
    ExpectNear(t.forward(), {0, 0, -1});
    t.Translate({0, 0, 2});
    // Translate moves along the object's own axes, so 2 forward ends at world z = -2.
    ExpectNear(t.position(), {0, 0, -2});
}
