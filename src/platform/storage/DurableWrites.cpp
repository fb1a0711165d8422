/*
 * Numbers the durable writes from 1 in one static counter, reports each to the observer and kills
 * the process at the chosen number. The environment is read on the first Count, unless KillAfter
 * has set a number before.
 */
#include "platform/storage/DurableWrites.h"

#include <signal.h>

#include <cstdlib>
#include <string>

namespace {
struct Counter {
    int total = 0;
    int killAfter = -1; // -1: the environment not read yet
    std::function<void(int, const std::string&)> observer;
};

Counter& State() {
    static Counter counter;
    return counter;
}

int KillPointFromEnvironment() {
    const char* text = std::getenv("SOYROAD_KILL_AFTER_WRITE");
    if (!text || !*text) return 0;
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    // Text such as "12x" or "-3" gives 0, which means no kill; the upper bound keeps the value
    // within int.
    return (*end == '\0' && n > 0 && n < 1000000000) ? static_cast<int>(n) : 0;
}
} // namespace

void DurableWrites::Count(const std::string& what) {
    Counter& state = State();
    if (state.killAfter < 0) state.killAfter = KillPointFromEnvironment();
    state.total += 1;
    // Runs before the kill check, so the observer also sees the fatal write.
    if (state.observer) state.observer(state.total, what);
    if (state.killAfter > 0 && state.total == state.killAfter) {
        // Nothing after this write may happen: no destructor, no buffered output, no exit handler.
        ::raise(SIGKILL);
    }
}

int DurableWrites::Total() {
    return State().total;
}

void DurableWrites::Watch(std::function<void(int, const std::string&)> observer) {
    State().observer = std::move(observer);
}

void DurableWrites::KillAfter(int n) {
    State().killAfter = n;
}

void DurableWrites::Reset() {
    State() = Counter{};
}
