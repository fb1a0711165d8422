#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

// Timed sequences: member functions that return Sequence and co_await the waits below. A sequence is
// started by Behaviour::StartSequence (its first step runs at once) and belongs to that behaviour: it ends
// when the behaviour's object is deactivated or destroyed.
//
//     Sequence Blink() {
//         for (int i = 0; i < 3; ++i) { light->SetActive(!light->activeSelf()); co_await Wait::Seconds(0.5f);
//         }
//     }

class Sequence;

// What a suspended sequence is waiting for.
struct SequenceWait {
    enum class Kind { None, Frame, GameTime, RealTime, FixedStep, Until, Child };
    Kind kind = Kind::None;
    double until = 0;                // game or real time at which the wait ends
    uint64_t frame = 0;              // frame in which the wait began
    uint64_t fixedStep = 0;          // fixed step count at which the wait began
    std::function<bool()> predicate; // Until
};

// The coroutine promise of a Sequence; engine use.
struct SequencePromise {
    SequenceWait wait;
    std::coroutine_handle<SequencePromise> parent; // the sequence awaiting this one
    std::coroutine_handle<SequencePromise> child;  // the sequence this one awaits
    std::exception_ptr error;

    Sequence get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<SequencePromise> self) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

// A timed sequence; owns its coroutine until it is started (or awaited by another sequence).
class Sequence {
public:
    using promise_type = SequencePromise;
    using Handle = std::coroutine_handle<SequencePromise>;

    // An empty sequence (does nothing when started).
    Sequence() = default;
    // Takes ownership of a coroutine; engine use.
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Gives up ownership of the coroutine; engine use.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it at once, and the awaiting sequence goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume();

private:
    Handle handle_;
};

// Identifies a started sequence; stays safe to use after the sequence ended.
struct SequenceHandle {
    uint64_t id = 0;
    // Whether this handle names a sequence that was started.
    explicit operator bool() const { return id != 0; }
    // Whether the sequence is still running.
    bool running() const;
};

// The awaitable waits of a sequence.
namespace Wait {
// An awaitable that stores its wait in the awaiting sequence's promise.
struct Awaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) noexcept;
    void await_resume() const noexcept {}
};
// Goes on in the next frame.
Awaiter Frame();
// Goes on after t seconds of game time (stands still while the time scale is 0).
Awaiter Seconds(float t);
// Goes on after t seconds of real time, whatever the time scale.
Awaiter Realtime(float t);
// Goes on after the next fixed physics step.
Awaiter FixedStep();
// Goes on in the first frame in which predicate returns true (checked once per frame).
Awaiter Until(std::function<bool()> predicate);
} // namespace Wait
