#pragma once
// Counts the writes of the storage layer that reach the disk, for the crash tests.

#include <functional>
#include <string>

// Every write that the storage layer makes durable (a store commit, a file flushed, a file renamed into
// place) is counted here. A test can watch them, and can have the process killed right after a given one,
// as a power cut or a crash would stop it: the environment variable SOYROAD_KILL_AFTER_WRITE=N does that
// for a whole game, KillAfter for a test's own child process.
class DurableWrites {
public:
    // Called by the storage layer right after a write reached the disk; `what` says which.
    static void Count(const std::string& what);
    // Writes counted since the start (or the last Reset).
    static int Total();
    // Calls `observer` with the number and description of every later write (nothing to stop watching).
    static void Watch(std::function<void(int number, const std::string& what)> observer);
    // Kills the process (SIGKILL) right after write number `n`; 0 never does.
    static void KillAfter(int n);
    // Restores the class-construction state: no count, no observer, the environment read again.
    static void Reset();
};
