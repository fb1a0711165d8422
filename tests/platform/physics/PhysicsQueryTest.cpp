/*
 * Checks the ray and sphere queries of Physics against a small world whose distances can be worked
 * out by hand. The fixture stacks a trigger coin above a small road above a wide terrain, each on
 * its own layer, so that changing the mask or the trigger setting changes which one a downward ray
 * meets first. Further tests add their own objects away from that stack or reset the world. Many
 * of them query straight after a change without running a frame, which requires the queries to
 * pick up pending moves, scales, layers and activity themselves.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
class PhysicsQueryTest : public PhysicsTest {
protected:
    static constexpr int kTerrain = 12, kRoad = 13, kPickups = 5;
    static constexpr uint32_t Bit(int layer) { return 1u << layer; }

    void SetUp() override {
        PhysicsTest::SetUp();
        // The terrain reaches 100 m each way but the road only 5 m, so tests that work at x = 20
        // or beyond have just the terrain beneath them.
        MakeGround("terrain", kTerrain, 100.0f, 0.0f);
        MakeGround("road", kRoad, 5.0f, 0.5f);
        GameObject& coin = GameObject::Create("coin");
        coin.SetLayer(kPickups);
        coin.transform().SetPosition({0, 3, 0});
        auto& sphere = coin.AddComponent<SphereCollider>();
        sphere.SetIsTrigger(true);
    }
};
} // namespace

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestHitOnTheMaskedLayers) {
    struct Case {
        uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected; // nullptr: no hit
        float distance;
    };
    // From y = 100 the coin's top at 3 + 0.5 is 96.5 away, the road at 0.5 is 99.5 away and the
    // terrain at 0 is 100 away. The first row also relies on the global setting letting queries
    // hit triggers.
    const Case cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "coin", 96.5f},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, "road", 99.5f},
        {Bit(kTerrain), QueryTriggerInteraction::UseGlobal, "terrain", 100.0f},
        {Bit(kRoad) | Bit(kTerrain), QueryTriggerInteraction::UseGlobal, "road", 99.5f},
        {Bit(3), QueryTriggerInteraction::UseGlobal, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        // The direction is 200 long, yet the expected distances are in metres: its length must not
        // scale the result.
        RaycastHit hit;
        // The ray of tree placement: from 100 up, straight down, no length limit.
        bool found = Physics::Raycast({0, 100, 0}, {0, -200, 0}, hit, Mathf::Infinity, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.expected;
        EXPECT_NEAR(hit.point.y, 100.0f - c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
    // Triggers are ignored here because the coin, 96.5 m away, would lie within the 99 m limit.
    EXPECT_FALSE(
        Physics::Raycast({0, 100, 0}, {0, -1, 0}, 99.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        << "the road is 99.5 m away";
    EXPECT_FALSE(Physics::Raycast({0, 100, 0}, {0, 0, 0})) << "no direction, no hit";
    // The next ray passes no trigger setting, so it follows the global one and goes through the
    // coin to the road.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 100, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "road") << "the global switch";
}

TEST_F(PhysicsQueryTest, RaycastNamesTheChildColliderAndItsBody) {
    Rigidbody& car = MakeBox("car", {20, 5, 0});
    car.SetUseGravity(false);
    GameObject& roof = GameObject::Create("roof");
    roof.transform().SetParent(&car.transform(), false);
    roof.transform().SetLocalPosition({0, 1, 0});
    // The roof's centre is at 5 + 1 = 6 and its half height is 0.1, so the ray meets it at 6.1,
    // above the car's own top at 5.5. The hit then names the child's collider but the parent's
    // body.
    roof.AddComponent<BoxCollider>().SetSize({1, 0.2f, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 50, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, roof.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, &car);
    EXPECT_NEAR(hit.point.y, 6.1f, 1e-3f);
}

TEST_F(PhysicsQueryTest, QueriesSeeObjectsMovedInTheSameFrame) {
    GameObject& rock = GameObject::Create("rock");
    rock.AddComponent<BoxCollider>();
    rock.transform().SetPosition({40, 10, 40});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40, 50, 40}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "rock");
    // No frame runs between this move and the queries, so a stale position would still give the
    // rock at its old place.
    rock.transform().SetPosition({-40, 10, 40});
    ASSERT_TRUE(Physics::Raycast({40, 50, 40}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "terrain");
    auto near = Physics::OverlapSphere({-40, 10, 40}, 1.0f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near.front()->name(), "rock");
}

TEST_F(PhysicsQueryTest, RaycastSeesALayerChangedAfterTheColliderIsLive) {
    GameObject& rock = GameObject::Create("rock");
    rock.SetLayer(3);
    rock.AddComponent<BoxCollider>();
    rock.transform().SetPosition({40, 10, 40});
    ASSERT_TRUE(Physics::Raycast({40, 50, 40}, {0, -1, 0}, Mathf::Infinity, Bit(3)));
    // Nothing else is on layer 3 or 7, so the two masks show directly whether the live shape left
    // the old layer and joined the new one.
    rock.SetLayer(7);
    EXPECT_FALSE(Physics::Raycast({40, 50, 40}, {0, -1, 0}, Mathf::Infinity, Bit(3)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40, 50, 40}, {0, -1, 0}, hit, Mathf::Infinity, Bit(7)));
    EXPECT_EQ(hit.collider->name(), "rock");
    rock.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({40, 50, 40}, {0, -1, 0}, Mathf::Infinity, Bit(7)));
}

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestAmongManyShapesOfALayer) {
    // More static shapes on the layer than a ray walks one by one: the broad phase finds them instead.
    for (int count : {3, 450}) {
        // Clears the fixture's road, which shares this layer and would catch the ray between the
        // posts, along with the posts of the previous round.
        ResetWorld();
        for (int i = 0; i < count; ++i) {
            GameObject& post = GameObject::Create("post" + std::to_string(i));
            post.SetLayer(kRoad);
            post.AddComponent<BoxCollider>();
            // Posts are 1 m wide and 2 m apart, leaving a gap from x = 0.5 to 1.5 after the first.
            // Heights cycle through 0, 1 and 2, so the last of 450 (449 % 3 = 2) has its top at
            // 2.5.
            post.transform().SetPosition({2.0f * static_cast<float>(i), static_cast<float>(i % 3), 0});
        }
        for (int i : {0, 1, count - 1}) {
            RaycastHit hit;
            const float x = 2.0f * static_cast<float>(i);
            ASSERT_TRUE(Physics::Raycast({x, 100, 0}, {0, -1, 0}, hit, Mathf::Infinity, Bit(kRoad))) << count;
            EXPECT_EQ(hit.collider->name(), "post" + std::to_string(i)) << count;
            EXPECT_NEAR(hit.point.y, static_cast<float>(i % 3) + 0.5f, 1e-4f) << count;
        }
        EXPECT_FALSE(Physics::Raycast({1.0f, 100, 0}, {0, -1, 0}, Mathf::Infinity, Bit(kRoad)))
            << "between posts";
    }
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsEveryTouchingColliderOnceOnTheMaskedLayers) {
    // Sorting makes the comparison independent of the order of the results but keeps duplicates,
    // so a ground mesh reported once per triangle would fail.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    // A crate inside the sphere's bounding box but 0.19 beyond its surface, diagonally up and out.
    GameObject& crate = GameObject::Create("crate");
    crate.SetLayer(3);
    crate.AddComponent<BoxCollider>();
    // The nearest corner is (1.9, 2.9, 0), which is 1.9 across and 1.9 up from the sphere's
    // centre, about 2.69 away: outside radius 2.5 but inside 2.8.
    crate.transform().SetPosition({2.4f, 3.4f, 0});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 2.5f)), (Names{"coin", "road", "terrain"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 2.5f, Bit(3))), (Names{})) << "near is not touching";
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 2.8f, Bit(3))), (Names{"crate"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 1, 0}, 2.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        (Names{"road", "terrain"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 2.5f, Bit(kRoad) | Bit(kPickups))),
              (Names{"coin", "road"}));
    // The road is the nearest surface, 0.5 below the centre, and a radius of 0.3 does not reach
    // it.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 0.3f)), (Names{})) << "touches nothing";
    EXPECT_EQ(names(Physics::OverlapSphere({30, 0.2f, 0}, 0.3f)), (Names{"terrain"}));
    EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, -1.0f), std::invalid_argument);
}

TEST_F(PhysicsQueryTest, OverlapSphereWithTagIsOverlapSphereKeptToTheTag) {
    // Trees beside the road: a tagged one alone, one far off, and a body whose two parts carry different
    // tags; the ground meshes around them carry none.
    auto tree = [](const std::string& name, glm::vec3 position) -> GameObject& {
        GameObject& object = GameObject::Create(name);
        object.SetTag("tree");
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        return object;
    };
    tree("oak", {1, 1, 0});
    tree("far oak", {30, 1, 0});
    Rigidbody& cart = MakeBox("cart", {-1, 1, 1});
    // Without this the cart and its load would start to fall in the frame run below.
    cart.SetUseGravity(false);
    cart.gameObject().SetTag("cart");
    GameObject& load = tree("load", {0, 0, 0});
    load.transform().SetParent(&cart.transform(), false);
    // Puts the load at (-1, 2, 1) in the world, about 0.87 from the centre of the queries at its
    // nearest corner.
    load.transform().SetLocalPosition({0, 1, 0});
    Engine::Frame();

    // The radii reach no tree, then the oak and the load, then the far oak as well, whose near
    // face is 29.5 m away.
    for (float radius : {0.3f, 2.5f, 40.0f}) {
        std::vector<Collider*> expected;
        for (Collider* c : Physics::OverlapSphere({0, 1, 0}, radius))
            if (c->CompareTag("tree")) expected.push_back(c);
        // Comparing the vectors directly also requires both queries to return the colliders in the
        // same order.
        EXPECT_EQ(Physics::OverlapSphereWithTag({0, 1, 0}, radius, "tree"), expected) << radius;
    }
    EXPECT_EQ(Physics::OverlapSphereWithTag({0, 1, 0}, 2.5f, "tree").size(), 2u) << "the oak and the load";
    EXPECT_TRUE(Physics::OverlapSphereWithTag({0, 1, 0}, 2.5f, "rock").empty());
}

// A pulsing trigger sphere (a drop point) follows its scale back and forth: queries find it out to its
// grown radius and no further once it shrinks again, also after frames have run in between.
TEST_F(PhysicsQueryTest, APulsingSphereIsFoundOutToItsCurrentRadius) {
    GameObject& pulse = GameObject::Create("pulse");
    pulse.transform().SetPosition({30, 3, 0});
    pulse.AddComponent<SphereCollider>().SetIsTrigger(true); // radius 0.5
    // The probe's lowest point is 1.7 above the pulse's centre, so radius 2 touches it and radius
    // 0.5 falls well short. The mask keeps to the default layer the pulse is on.
    auto found = [] { return !Physics::OverlapSphere({30, 4.8f, 0}, 0.1f, Bit(0)).empty(); };
    // Each size is queried before and after a frame, and the cycle repeats so that bounds left
    // over from an earlier round would show.
    for (int pulseStep = 0; pulseStep < 3; ++pulseStep) {
        pulse.transform().SetLocalScale(glm::vec3(4.0f)); // radius 2: reaches 1.8 up
        EXPECT_TRUE(found()) << pulseStep;
        Engine::Frame();
        EXPECT_TRUE(found()) << pulseStep;
        pulse.transform().SetLocalScale(glm::vec3(1.0f));
        EXPECT_FALSE(found()) << pulseStep;
        Engine::Frame();
        EXPECT_FALSE(found()) << pulseStep;
    }
}
