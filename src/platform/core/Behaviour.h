#pragma once
#include <cstdint>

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

protected:
    Behaviour() = default;

private:
    friend class World;
    void OnAwake() override { Awake(); }
    void OnLiveChanged(bool live) override;
    void OnTornDown() override { OnDestroy(); }
    void OnDeactivated() override { StopAllSequences(); }
    bool started_ = false;
    bool startQueued_ = false;
    uint64_t order_ = 0; // when it was attached, among all behaviours: the calling order
};
