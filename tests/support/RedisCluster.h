#pragma once
// A Redis Cluster of the test's own: three masters and a replica of each, on free loopback ports, made
// with redis-cli's cluster creation and stopped with the test. Nodes notice a lost master within a
// second, so a failover takes a few seconds.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/RedisServer.h"
#include "support/TempDirectory.h"

class RedisCluster {
public:
    // Starts the six nodes, joins them and waits until every slot is served and every replica copies its
    // master; throws when it cannot.
    RedisCluster();

    // Creates a player's user on every node (a replica becomes a master in a failover).
    void AddPlayer(const std::string& player, const std::string& password);
    // "redis+cluster://player:password@127.0.0.1:a,127.0.0.1:b" (the first two nodes as seeds).
    std::string Url(const std::string& player, const std::string& password) const;
    // The node that serves `key` as master now.
    RedisServer& MasterFor(const std::string& key);
    // Waits until no slot is served by a node that is down and the cluster says it is whole again.
    bool WaitUntilWhole(std::chrono::milliseconds timeout);
    std::vector<std::unique_ptr<RedisServer>>& nodes() { return nodes_; }

private:
    // CLUSTER SLOTS of a node that runs; throws when none does.
    RedisReply Slots();
    bool Whole();

    TempDirectory dir_;
    std::vector<std::unique_ptr<RedisServer>> nodes_;
};
