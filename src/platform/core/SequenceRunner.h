#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Sequence.h"

class Behaviour;

// Runs the started sequences of all behaviours; owned by the World.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Starts a sequence for owner and runs its first step at once.
    SequenceHandle Start(Behaviour& owner, Sequence sequence);
    // Ends the sequence of handle (at once, or right after its current step when it is running).
    void Stop(SequenceHandle handle);
    // Ends every sequence of owner.
    void StopAllOf(const Behaviour& owner);
    // Ends every sequence.
    void StopAll();
    // Whether the sequence of handle is still running.
    bool IsRunning(SequenceHandle handle) const;
    // Number of running sequences.
    size_t runningCount() const;

    // Resumes the sequences whose frame, time or predicate wait is over; once per frame after Update.
    void ResumeFrameWaits();
    // Resumes the sequences waiting for a fixed step; after each fixed step.
    void ResumeFixedStepWaits();

private:
    struct Entry {
        uint64_t id;
        const Behaviour* owner;
        Sequence::Handle root;
        bool stopped = false;
        int executing = 0;
    };
    bool Ready(const SequenceWait& wait, bool fixedPhase) const;
    void ResumeReady(bool fixedPhase);
    void Resume(size_t index, Sequence::Handle leaf);
    void Collect();
    Entry* Find(uint64_t id);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};
