#pragma once
// The command line of soyroad-cloud-load.

#include <optional>
#include <string>

struct CloudLoadOptions {
    // The store, without credentials: redis://host:port or redis+cluster://host:port[,host:port...].
    std::string url;
    int devices = 100;
    int players = 0;    // 0: half the devices
    double rate = 1000; // syncs per second over all devices; 0 for as fast as they go
    double seconds = 10;
    int threads = 8;
    // Devices of each player that listen for the others' changes (the rest only save); -1 for all.
    int listenersPerPlayer = -1;
    // Whether a save waits for a replica to hold it, as the game's does (--no-replica-wait to compare).
    bool replicaWait = true;
    // Creates the players' users on every node (as the servers' default user) before the run.
    bool setup = true;
    // For failover runs against servers of one's own: the port of a master to kill, and when.
    int killPort = 0;
    double killAfter = 0;
    // Instead of the load: time the read of a hash of this many fields (0: no).
    int bigHash = 0;
    // Instead of the load: time the game's exit with the server frozen.
    bool frozenExit = false;

    // Nothing (and `error`) when the arguments are not valid.
    static std::optional<CloudLoadOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
