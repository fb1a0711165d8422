/*
 * Turns a change of live state into the behaviour's hooks, and hands its timed sequences to the
 * world's sequence runner with the behaviour as their owner.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"

void Behaviour::OnLiveChanged(bool live) {
    if (live) {
        OnEnable();
        // Once started_ is set, going live again calls OnEnable but queues no second Start.
        if (!started_) World::Get().QueueStart(*this);
    } else {
        OnDisable();
    }
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (!gameObject().activeInHierarchy() || destroyRequested() || gameObject().destroyRequested()) {
        Debug::LogError("StartSequence: the object \"" + name() +
                        "\" is inactive, the sequence is not started");
        return {};
    }
    return World::Get().sequences().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) {
    World::Get().sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
    World::Get().sequences().StopAllOf(*this);
}
