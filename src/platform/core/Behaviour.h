#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"

class Collider;
struct Collision;

// A component with game logic. The engine calls its hooks in this fixed order: Awake (once, when its object
// is first active), OnEnable (on every switch to live), Start (once, before its first FixedUpdate or Update),
// FixedUpdate (every fixed step), Update, LateUpdate (every frame), OnDisable, OnDestroy.
class Behaviour : public Component {
public:
    // Called once when the behaviour first wakes up (its object active in the hierarchy).
    virtual void Awake() {}
    // Called whenever the behaviour becomes live (enabled and active in the hierarchy).
    virtual void OnEnable() {}
    // Called once before the behaviour's first fixed step or frame update.
    virtual void Start() {}
    // Called on every fixed physics step.
    virtual void FixedUpdate() {}
    // Called once per frame.
    virtual void Update() {}
    // Called once per frame after every Update and the timed sequences.
    virtual void LateUpdate() {}
    // Called whenever the behaviour stops being live.
    virtual void OnDisable() {}
    // Called once when the behaviour is destroyed (only if it woke up).
    virtual void OnDestroy() {}
    // A collider entered a trigger of this object (or this object's collider entered a trigger).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // A collider stays inside a trigger, every fixed step.
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    // A collider left a trigger.
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    // A collider of this object started touching another.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    // Two colliders keep touching, every fixed step.
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    // Two colliders stopped touching.
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }

    // Starts a timed sequence owned by this behaviour; its first step runs at once.
    SequenceHandle StartSequence(Sequence sequence);
    // Ends a sequence started by this behaviour; an ended or unknown handle does nothing.
    void StopSequence(SequenceHandle handle);
    // Ends every sequence of this behaviour.
    void StopAllSequences();

    // The per-step hooks, one bit each: a frame phase only walks the behaviours whose class gives its hook a
    // body (a road full of props has thousands of live behaviours, most of which only react to triggers).
    enum Phase : uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4, kAllPhases = 7 };
    // The phases the class T has a hook of its own for; a hook it cannot be seen to override counts as its
    // own.
    template <class T> static constexpr uint8_t PhasesOf();
    // The phases this behaviour is called in.
    uint8_t phases() const { return phases_; }

protected:
    Behaviour() = default;

private:
    friend class World;
    friend class GameObject;
    template <class T> void TakePhasesOf() { phases_ = PhasesOf<T>(); }
    void OnAwake() override { Awake(); }
    void OnLiveChanged(bool live) override;
    void OnTornDown() override { OnDestroy(); }
    void OnDeactivated() override { StopAllSequences(); }
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t phases_ = kAllPhases;
    uint64_t order_ = 0; // when it was attached, among all behaviours: the calling order
};

template <class T> constexpr uint8_t Behaviour::PhasesOf() {
    using Hook = void (Behaviour::*)();
    uint8_t phases = 0;
    if constexpr (!requires { &T::FixedUpdate; })
        phases |= kFixedUpdatePhase;
    else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>)
        phases |= kFixedUpdatePhase;
    if constexpr (!requires { &T::Update; })
        phases |= kUpdatePhase;
    else if constexpr (!std::is_same_v<decltype(&T::Update), Hook>)
        phases |= kUpdatePhase;
    if constexpr (!requires { &T::LateUpdate; })
        phases |= kLateUpdatePhase;
    else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>)
        phases |= kLateUpdatePhase;
    return phases;
}
