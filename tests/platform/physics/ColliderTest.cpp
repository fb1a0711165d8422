#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"

namespace {
class ColliderTest : public PhysicsTest {};
} // namespace

TEST_F(ColliderTest, BoxDroppedOnAMeshComesToRestOnItsSurface) {
    MakeGround("ground");
    Rigidbody& box = MakeBox("box", {0.3f, 3.0f, -0.2f});
    RunSeconds(4.0f);
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.position().x, 0.3f, 0.01f);
    EXPECT_LT(glm::length(box.velocity()), 0.05f);
}
