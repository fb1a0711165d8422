/*
 * Implements the coroutine side of timed sequences: their creation, their nesting and the record
 * of what a suspended one waits for. An awaiting sequence and the awaited one are linked through
 * parent and child in their promises, and control passes straight into the child. When the child
 * ends, its final awaiter unlinks the two and resumes the parent.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

Sequence SequencePromise::get_return_object() {
    return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
}

std::coroutine_handle<>
SequencePromise::FinalAwaiter::await_suspend(std::coroutine_handle<SequencePromise> self) noexcept {
    auto parent = self.promise().parent;
    // Without a parent, control returns to whoever called resume. The finished frame stays
    // suspended, so done() and error can still be read.
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    parent.promise().wait = {};
    return parent;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    handle_.promise().parent = awaiting;
    awaiting.promise().child = handle_;
    awaiting.promise().wait = {};
    // This kind is never ready by itself: the runner resumes the innermost child instead.
    awaiting.promise().wait.kind = SequenceWait::Kind::Child;
    return handle_;
}

void Sequence::await_resume() {
    // The child's exception surfaces at the parent's co_await, where the parent may catch it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool SequenceHandle::running() const {
    return World::Get().sequences().IsRunning(*this);
}

namespace Wait {

void Awaiter::await_suspend(Sequence::Handle handle) noexcept {
    SequenceWait& target = handle.promise().wait;
    target = std::move(wait);
    target.frame = Time::frameCount();
    target.fixedStep = Time::fixedStepCount();
    // Until here, until holds a duration; now it becomes a deadline. Seconds(0.5f) awaited at game
    // time 12 ends at 12.5.
    if (target.kind == SequenceWait::Kind::GameTime) target.until += Time::timeAsDouble();
    if (target.kind == SequenceWait::Kind::RealTime) target.until += Time::realtimeAsDouble();
}

namespace {
SequenceWait Of(SequenceWait::Kind kind, double until = 0) {
    SequenceWait w;
    w.kind = kind;
    w.until = until;
    return w;
}
} // namespace

Awaiter Frame() {
    return {Of(SequenceWait::Kind::Frame)};
}

Awaiter Seconds(float t) {
    return {Of(SequenceWait::Kind::GameTime, t)};
}

Awaiter Realtime(float t) {
    return {Of(SequenceWait::Kind::RealTime, t)};
}

Awaiter FixedStep() {
    return {Of(SequenceWait::Kind::FixedStep)};
}

Awaiter Until(std::function<bool()> predicate) {
    SequenceWait w = Of(SequenceWait::Kind::Until);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

} // namespace Wait
