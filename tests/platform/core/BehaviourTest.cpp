/*
 * Checks when the engine calls the hooks of behaviours and how long objects live. The behaviours
 * here append "name.Hook" to one shared list, and the tests compare that list, or one object's
 * part of it, with the expected order. Callbacks run from inside Update and LateUpdate let a test
 * create, switch or destroy objects in the middle of a frame. Tests often run a first frame and
 * then clear the list, so that Awake, OnEnable and Start do not mix with the calls under test.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

namespace {
// Shared by the behaviours below, so its order is the calling order across objects. It must be
// emptied for each test, which SetUp does.
std::vector<std::string> calls;

// Records every hook it receives, prefixed with its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so hooks caused by the callback are listed behind this object's own
        // Update.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void(Recorder&)> onUpdate;

private:
    void Note(const char* hook) { calls.push_back(name() + "." + hook); }
};

// Behaviours that give only some of the per-step hooks a body; the phases call them only there.
class LateOnly : public Behaviour {
public:
    void LateUpdate() override {
        calls.push_back(name() + ".LateUpdate");
        if (onLateUpdate) onLateUpdate();
    }
    std::function<void()> onLateUpdate;
};

class FixedOnly : public Behaviour {
public:
    void FixedUpdate() override { calls.push_back(name() + ".FixedUpdate"); }
};

// Its hook sits in a private section, where the engine cannot see that it overrides; it is called anyway.
class PrivateUpdate : public Behaviour {
    void Update() override { calls.push_back(name() + ".Update"); }
};

class Idle : public Behaviour {};

// PhasesOf works out at compile time, as a bit mask, which per-step hooks a class overrides. A
// class without any gets 0 and needs no calls in the phases.
static_assert(Behaviour::PhasesOf<Idle>() == 0);
static_assert(Behaviour::PhasesOf<LateOnly>() == Behaviour::kLateUpdatePhase);
static_assert(Behaviour::PhasesOf<FixedOnly>() == Behaviour::kFixedUpdatePhase);
// Tested with & because only the update bit is required here; the mask of a class with a private
// hook may hold other bits as well.
static_assert(Behaviour::PhasesOf<PrivateUpdate>() & Behaviour::kUpdatePhase);
static_assert(Behaviour::PhasesOf<Recorder>() == Behaviour::kAllPhases);

class BehaviourTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        // With the fixed step as long as a frame, one FixedUpdate falls in each frame, which the
        // expected lists count on.
        Time::SetFixedDeltaTime(1.0f / 60.0f);
    }
    // Returns the hooks of one object in calling order, without the prefix: "a." turns "a.Awake"
    // into "Awake". The dot belongs in the prefix, since "kept" alone would also match the calls
    // of "keptDoomed".
    static std::vector<std::string> Only(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
        return out;
    }
};
} // namespace

// Start appears once although two frames run; the second frame adds only the three per-step hooks.
TEST_F(BehaviourTest, HooksRunInTheEnginesOrder) {
    GameObject::Create("a").AddComponent<Recorder>();
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(Only("a."), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                                    "LateUpdate", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(BehaviourTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    auto& spawner = GameObject::Create("spawner").AddComponent<Recorder>();
    spawner.onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        GameObject::Create("child").AddComponent<Recorder>();
    };
    Engine::RunFrames(3);
    auto child = Only("child.");
    ASSERT_GE(child.size(), 4u);
    EXPECT_EQ(child[0], "Awake");
    EXPECT_EQ(child[1], "OnEnable");
    // Only the order of Start and Update is checked, not whether the child's first update falls in
    // the frame that created it or in the next.
    auto start = std::find(child.begin(), child.end(), "Start");
    auto update = std::find(child.begin(), child.end(), "Update");
    ASSERT_NE(update, child.end());
    EXPECT_LT(start, update);
}

TEST_F(BehaviourTest, SwitchingOthersDuringUpdateKeepsTheCallingOrder) {
    // Created in the order a, b, c, d; b switches the others while the frame's updates run.
    Recorder& a = GameObject::Create("a").AddComponent<Recorder>();
    Recorder& b = GameObject::Create("b").AddComponent<Recorder>();
    Recorder& c = GameObject::Create("c").AddComponent<Recorder>();
    Recorder& d = GameObject::Create("d").AddComponent<Recorder>();
    Engine::Frame();
    // c is switched off and a whole frame passes, so it is out of the update pass before b brings
    // it back.
    c.SetEnabled(false);
    Engine::Frame();
    calls.clear();
    bool switched = false;
    b.onUpdate = [&](Recorder&) {
        // The callback runs in every update of b, but the switching may happen only once, or the
        // frame checked last would be disturbed too.
        if (switched) return;
        switched = true;
        a.SetEnabled(false);
        a.SetEnabled(true); // behind b: its update already ran
        c.SetEnabled(true); // ahead of b: it updates in this same pass
        d.SetEnabled(false);
    };
    Engine::Frame();
    std::vector<std::string> updates;
    // The dot in the pattern keeps FixedUpdate and LateUpdate out, as in those names no dot stands
    // directly before "Update".
    for (const std::string& call : calls)
        if (call.find(".Update") != std::string::npos) updates.push_back(call);
    // a appears once, so switching it off and on did not earn it a second update. d is missing
    // because it was switched off before its turn came.
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
    calls.clear();
    Engine::Frame();
    // In the next frame a has each hook exactly once: it was not entered twice, and enabling it
    // again does not repeat Start.
    EXPECT_EQ(Only("a."), (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(Only("d."), (std::vector<std::string>{}));
}

TEST_F(BehaviourTest, BehavioursSwitchedDuringAFrameJoinAndLeaveThePhasesOfTheirHooks) {
    Recorder& r = GameObject::Create("r").AddComponent<Recorder>();
    LateOnly& l1 = GameObject::Create("l1").AddComponent<LateOnly>();
    GameObject::Create("idle").AddComponent<Idle>();
    GameObject::Create("p").AddComponent<PrivateUpdate>();
    FixedOnly& f = GameObject::Create("f").AddComponent<FixedOnly>();
    LateOnly& l2 = GameObject::Create("l2").AddComponent<LateOnly>();
    // The first frame gets the Start calls done; l2 is then switched off so that l1 can wake it in
    // the frame under test.
    Engine::Frame();
    l2.SetEnabled(false);
    // In the update phase r switches f's object off and l1 off and on again; in the late phase l1 wakes
    // l2, which comes after it and so runs in the same pass.
    r.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        f.gameObject().SetActive(false);
        l1.SetEnabled(false);
        l1.SetEnabled(true);
    };
    l1.onLateUpdate = [&] {
        l1.onLateUpdate = nullptr;
        l2.SetEnabled(true);
    };
    // f still has its FixedUpdate here because that phase comes before the update in which r
    // switches it off. The idle object never appears.
    const std::vector<std::string> firstFrame{"r.FixedUpdate", "f.FixedUpdate", "r.Update",     "p.Update",
                                              "r.LateUpdate",  "l1.LateUpdate", "l2.LateUpdate"};
    const std::vector<std::string> withoutF{"r.FixedUpdate", "r.Update", "p.Update", "r.LateUpdate",
                                            "l2.LateUpdate"};
    // On its return f stands behind r again, in the order of creation. l1 is still off, so l2 is
    // the only one after r in the late phase.
    const std::vector<std::string> withF{"r.FixedUpdate", "f.FixedUpdate", "r.Update",
                                         "p.Update",      "r.LateUpdate",  "l2.LateUpdate"};
    calls.clear();
    Engine::Frame();
    EXPECT_EQ(calls, firstFrame);
    l1.SetEnabled(false);
    calls.clear();
    Engine::Frame();
    EXPECT_EQ(calls, withoutF);
    f.gameObject().SetActive(true);
    calls.clear();
    Engine::Frame();
    EXPECT_EQ(calls, withF);
}

TEST_F(BehaviourTest, ComponentsBuiltInABatchWakeAfterTheirFieldsAreSet) {
    struct Reader : Behaviour {
        int field = 0;
        // -1 tells an Awake that never ran from one that ran too early and read 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    // Outside a batch AddComponent would wake the component before it returns, and the field would
    // still be 0. EndBatch runs the waiting Awake, which then sees 7.
    World::Get().BeginBatch();
    auto& reader = GameObject::Create("r").AddComponent<Reader>();
    reader.field = 7;
    World::Get().EndBatch();
    EXPECT_EQ(reader.seenInAwake, 7);
}

TEST_F(BehaviourTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>();
    Engine::Frame();
    calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set while its parent is off, which is why it comes back with the
    // parent.
    EXPECT_TRUE(child.activeSelf());
    Engine::Frame();
    parent.SetActive(true);
    // The frame run while the parent was off left no entry, and coming back brings OnEnable but no
    // second Awake or Start.
    EXPECT_EQ(Only("c."), (std::vector<std::string>{"OnDisable", "OnEnable"}));
}

TEST_F(BehaviourTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject& object = GameObject::Create("late");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    // Adding the component to an inactive object calls no hook; Awake and OnEnable both come with
    // the first activation.
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    EXPECT_EQ(Only("late."), (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_TRUE(recorder.isActiveAndEnabled());
}

TEST_F(BehaviourTest, DisabledBehaviourIsSkippedButStillAwake) {
    GameObject& object = GameObject::Create("d");
    // The batch delays waking until enabled is cleared; otherwise OnEnable would already have run.
    World::Get().BeginBatch();
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    World::Get().EndBatch();
    Engine::Frame();
    // Awake depends on the object being active, not on the behaviour being enabled. OnEnable and
    // Start wait for the first enabling.
    EXPECT_EQ(Only("d."), (std::vector<std::string>{"Awake"}));
    recorder.SetEnabled(true);
    Engine::Frame();
    EXPECT_EQ(Only("d."), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                                    "LateUpdate"}));
}

TEST_F(BehaviourTest, DestroyedObjectReadsEmptyOnlyAfterTheEndOfTheFrame) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform());
    Ref<Recorder> childRecorder(child.AddComponent<Recorder>());
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    bool aliveDuringFrame = false;
    auto& killer = GameObject::Create("k").AddComponent<Recorder>();
    killer.onUpdate = [&](Recorder&) {
        if (!parentRef || parentRef->destroyRequested()) return;
        Object::Destroy(*parentRef);
        // Destroy only marks the object. For the rest of the frame the parent, its child and the
        // child's component can still be reached, and destroyRequested() tells that the end is
        // coming.
        aliveDuringFrame = parentRef && childRef && childRecorder && parentRef->destroyRequested();
    };
    Engine::Frame();
    EXPECT_TRUE(aliveDuringFrame);
    // The frame has ended, and the parent has taken its child and the child's component with it.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(Only("c.").back(), "OnDestroy");
}

TEST_F(BehaviourTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = GameObject::Create("o");
    Ref<Recorder> recorder(object.AddComponent<Recorder>());
    Object::Destroy(*recorder);
    Engine::Frame();
    EXPECT_FALSE(recorder);
    // The object itself is still there to be asked; only its component is gone.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only("o.").back(), "OnDestroy");
}

TEST_F(BehaviourTest, AResetTearsDownEveryObjectAlsoThoseWaitingForTheEndOfTheFrame) {
    // Each component must leave the systems it joined before it is freed (a canvas that did not would be
    // drawn from freed memory in the next test's frames), also when its destruction was only asked for.
    GameObject::Create("live").AddComponent<Recorder>();
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Recorder>();
    Object::DontDestroyOnLoad(kept);
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<Recorder>();
    GameObject& keptDoomed = GameObject::Create("keptDoomed");
    keptDoomed.AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keptDoomed);
    Recorder& lone = GameObject::Create("lone").AddComponent<Recorder>();
    Engine::Frame();
    // No frame runs between these requests and the reset, so all three are still waiting when
    // Engine::Reset() begins. For lone only the component is to be destroyed, not its object.
    Object::Destroy(doomed);
    Object::Destroy(keptDoomed);
    Object::Destroy(lone);
    Engine::Reset();
    for (const char* name : {"live", "kept", "doomed", "keptDoomed", "lone"}) {
        std::vector<std::string> hooks = Only(std::string(name) + ".");
        ASSERT_FALSE(hooks.empty()) << name;
        // OnDestroy must be the last hook, also for the objects kept across scene loads.
        EXPECT_EQ(hooks.back(), "OnDestroy") << name;
    }
}

TEST_F(BehaviourTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> object(GameObject::Create("o"));
    Object::Destroy(*object, 0.5f);
    // 20 frames are about 0.33 s, short of the 0.5 s delay; 15 more make about 0.58 s, past it.
    Engine::RunFrames(20);
    EXPECT_TRUE(object);
    Engine::RunFrames(15);
    EXPECT_FALSE(object);
}

TEST_F(BehaviourTest, FindersSeeActiveObjectsOnly) {
    GameObject& a = GameObject::Create("Car");
    a.SetTag("Player");
    GameObject& b = GameObject::Create("Wheel");
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), &a);
    EXPECT_EQ(GameObject::Find("Car/Wheel"), &b);
    a.SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    // b was never switched off itself; its inactive parent is enough to hide it.
    EXPECT_EQ(GameObject::Find("Wheel"), nullptr);
    // The search starts at the object itself, so with inactive objects included it finds a's own
    // transform.
    EXPECT_EQ(a.GetComponentInChildren<Transform>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Transform>(true), &a.transform());
    // 32 is the first layer number beyond the range, and it is refused with an exception instead
    // of being clamped.
    EXPECT_THROW(a.SetLayer(32), std::invalid_argument);
}
