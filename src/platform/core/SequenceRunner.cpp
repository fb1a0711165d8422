/*
 * Keeps started coroutines in one list and steps them from two passes, one for frame, time and
 * predicate waits and one for fixed steps. A pass finds the innermost coroutine of each entry,
 * tests its wait and resumes it if the wait is over. Stopping or finishing only marks an entry;
 * its frame is destroyed once no resume is on the call stack, since running game code may start or
 * stop sequences itself.
 */
#include "platform/core/SequenceRunner.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace {
// Time comparisons forgive the rounding of summed frame times.
constexpr double kTimeSlack = 1e-9;

// Follows the child links down to the innermost awaited sequence, whose promise holds the wait
// that counts: if A awaits B and B waits 2 seconds, B is tested and resumed, not A.
Sequence::Handle Leaf(Sequence::Handle root) {
    while (root.promise().child)
        root = root.promise().child;
    return root;
}
} // namespace

SequenceRunner::~SequenceRunner() {
    StopAll();
}

SequenceHandle SequenceRunner::Start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    // An empty sequence gets id 0, which matches no entry because ids start at 1.
    if (!root) return {};
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, &owner, root});
    Resume(entries_.size() - 1, root);
    if (depth_ == 0) Collect();
    return SequenceHandle{id};
}

SequenceRunner::Entry* SequenceRunner::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (Entry* e = Find(handle.id)) e->stopped = true;
    if (depth_ == 0) Collect();
}

void SequenceRunner::StopAllOf(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.stopped = true;
    if (depth_ == 0) Collect();
}

void SequenceRunner::StopAll() {
    for (auto& e : entries_)
        e.stopped = true;
    if (depth_ == 0) Collect();
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    for (const auto& e : entries_)
        if (e.id == handle.id) return !e.stopped;
    return false;
}

size_t SequenceRunner::runningCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
}

bool SequenceRunner::Ready(const SequenceWait& wait, bool fixedPhase) const {
    using Kind = SequenceWait::Kind;
    switch (wait.kind) {
    case Kind::Frame:
        return !fixedPhase && Time::frameCount() > wait.frame;
    case Kind::GameTime:
        // The slack lets ten frames of 0.1 s, which add up to just under 1.0, still end a wait
        // until 1.0.
        return !fixedPhase && Time::frameCount() > wait.frame &&
               Time::timeAsDouble() + kTimeSlack >= wait.until;
    case Kind::RealTime:
        return !fixedPhase && Time::frameCount() > wait.frame &&
               Time::realtimeAsDouble() + kTimeSlack >= wait.until;
    case Kind::FixedStep:
        return fixedPhase && Time::fixedStepCount() > wait.fixedStep;
    case Kind::Until:
        // There is no frame check here, so a predicate that is already true can end the wait in
        // the frame it began.
        return !fixedPhase && wait.predicate && wait.predicate();
    case Kind::None:
    case Kind::Child:
        return false;
    }
    return false;
}

void SequenceRunner::Resume(size_t index, Sequence::Handle leaf) {
    uint64_t id = entries_[index].id;
    entries_[index].executing++;
    ++depth_;
    leaf.resume();
    --depth_;
    // The step may have started sequences and reallocated the list, so the entry is looked up
    // again by id; its executing count has kept Collect from erasing it.
    Entry* e = Find(id);
    e->executing--;
    // The root decides, as a finished child merely hands control back to its parent.
    if (e->root.done()) {
        if (auto error = e->root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Debug::LogError(std::string("A timed sequence failed: ") + ex.what());
            } catch (...) {
                Debug::LogError("A timed sequence failed with an unknown error");
            }
        }
        e->stopped = true;
    }
}

void SequenceRunner::ResumeFrameWaits() {
    ResumeReady(false);
}

void SequenceRunner::ResumeFixedStepWaits() {
    ResumeReady(true);
}

void SequenceRunner::ResumeReady(bool fixedPhase) {
    // Sequences started while resuming wait for the next pass.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.executing) continue;
        Sequence::Handle leaf = Leaf(e.root);
        if (Ready(leaf.promise().wait, fixedPhase)) Resume(i, leaf);
    }
    if (depth_ == 0) Collect();
}

void SequenceRunner::Collect() {
    std::vector<Sequence::Handle> dead;
    std::erase_if(entries_, [&](const Entry& e) {
        if (!e.stopped || e.executing) return false;
        dead.push_back(e.root);
        return true;
    });
    // Destroying a frame runs its locals' destructors, which may touch the runner again.
    for (auto handle : dead)
        handle.destroy();
}
