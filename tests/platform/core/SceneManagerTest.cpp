/*
 * Loads small scenes built by registered functions and checks which objects live, sleep or die
 * around the switch. Each scene holds one object whose component counts its wake-ups and
 * destructions in static counters, so the numbers outlast the objects. A direct load switches
 * within the call, while an asynchronous one advances as frames run and can be held back before
 * activation. The last test uses the same deferred waking for templates.
 */
#include "platform/core/SceneManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "support/EngineFixture.h"

namespace {
// Counts the lifecycle calls of the scene objects it sits on.
struct Marker : Behaviour {
    static inline int awakes = 0;
    static inline int destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counters are static and would otherwise carry over from one test to the next.
        Marker::awakes = 0;
        Marker::destroys = 0;
        // Registering just stores the builder; the object appears when the scene is loaded.
        SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("inA").AddComponent<Marker>(); });
        SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("inB").AddComponent<Marker>(); });
    }
};
} // namespace

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtOnceAndKeepsPersistentObjects) {
    SceneManager::LoadScene("A");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    Ref<GameObject> keeper(GameObject::Create("keeper"));
    Object::DontDestroyOnLoad(*keeper);
    Ref<GameObject> inA(GameObject::Find("inA"));
    ASSERT_TRUE(inA);
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    // Checked before any frame has run: the old scene's OnDestroy calls happen inside LoadScene.
    // The reference to inA is checked after the next frame.
    EXPECT_EQ(Marker::destroys, 1);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    Engine::Frame();
    EXPECT_FALSE(inA);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeper->scene().isPersistent());
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("A");
    Ref<GameObject> keeper(GameObject::Create("keeper"));
    Object::DontDestroyOnLoad(*keeper);
    auto op = SceneManager::LoadSceneAsync("B");
    // Must be set before frames run, or the load could finish and switch scenes by itself.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    Engine::RunFrames(10);
    // Progress stops at 0.9 however many frames pass; the rest is reserved for activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    EXPECT_EQ(Marker::awakes, 1); // the built scene's objects sleep until it is active
    EXPECT_EQ(GameObject::Find("inB"), nullptr);
    op->SetAllowSceneActivation(true);
    // The scene is already built, so a single frame is enough to activate it and wake its object,
    // taking the count from 1 to 2.
    Engine::Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(Marker::awakes, 2);
    EXPECT_TRUE(keeper);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAndTemplatesFailWithTheirName) {
    try {
        SceneManager::LoadScene("Nowhere");
        // Reached just when nothing was thrown. FAIL records the failure and returns from the
        // test, so the catch block does not swallow it.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }
    try {
        Resources::Load("Meshes/Missing");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Meshes/Missing"), std::string::npos);
    }
}

TEST_F(SceneManagerTest, InstantiatePlacesATemplateAndWakesItWithItsFieldsSet) {
    struct Wheel : Behaviour {
        float radius = 0;
        float radiusInAwake = -1;
        void Awake() override { radiusInAwake = radius; }
    };
    Resources::Register("Test/Car", [](World&) -> GameObject& {
        GameObject& car = GameObject::Create("Car");
        GameObject& wheel = GameObject::Create("Wheel");
        wheel.transform().SetParent(&car.transform());
        wheel.transform().SetLocalPosition({1, 0, 0});
        // Set after AddComponent has returned, so Awake can see 0.3 just because waking is delayed
        // until the builder is done.
        wheel.AddComponent<Wheel>().radius = 0.3f;
        return car;
    });
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({0, 10, 0});
    // Position and rotation are in world space, although a parent is given. With the parent at
    // height 10, the car's local position has to become (5, -10, 0) for it to stand at (5, 0, 0).
    GameObject& car =
        Instantiate(Resources::Load("Test/Car"), {5, 0, 0}, Quat::Euler(0, 90, 0), &parent.transform());
    EXPECT_EQ(car.transform().parent(), &parent.transform());
    EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(5, 0, 0)), 0, 1e-5);
    Wheel* wheel = car.GetComponentInChildren<Wheel>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FLOAT_EQ(wheel->radiusInAwake, 0.3f);
    // The wheel sits 1 m to the car's right, which now faces -z.
    EXPECT_NEAR(glm::distance(wheel->transform().position(), glm::vec3(5, 0, -1)), 0, 1e-5);
}
