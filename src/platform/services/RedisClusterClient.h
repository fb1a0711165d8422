#pragma once
// Commands for one Redis server or a Redis Cluster. On a cluster each key lives in one of 16384 hash
// slots, each slot on one master (with its replicas); the client learns which node serves which slot,
// follows the servers' MOVED and ASK redirects, and rides out a failover: while a master is lost and
// until its replica has taken over, a command is tried again with growing pauses.

#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/RedisConnection.h"

class RedisClusterClient {
public:
    // One server of the store.
    struct Node {
        std::string host;
        int port = 0;
        bool operator==(const Node&) const = default;
        // "host:port".
        std::string Name() const { return host + ":" + std::to_string(port); }
    };

    // `seeds` are tried in order; `cluster` asks for cluster mode, else it is chosen by what the server says.
    RedisClusterClient(std::vector<Node> seeds, std::string user, std::string password, bool cluster);

    // Connects to the first seed that answers, signs in and, on a cluster, learns the slot map; on failure
    // says why in `error` (without secrets).
    bool Open(std::string& error);
    // Whether the store is a cluster (sharded publish and subscribe, slots).
    bool clusterMode() const { return cluster_; }
    // Why the last command failed.
    const std::string& lastError() const { return lastError_; }
    // Limits every wait (shared, changeable from another thread); null for none.
    void SetDeadline(const std::atomic<RedisConnection::Clock::rep>* limit);

    // Runs a command on the node serving `key`, following redirects and trying again through a failover
    // for up to `patience`. An error reply other than a redirect or a passing cluster state is returned
    // as it came; nothing when no node could run it.
    std::optional<RedisReply> Command(const std::string& key, const std::vector<std::string>& args,
                                      std::chrono::milliseconds patience);
    // Like Command, and when the reply is not an error and the slot has replicas, waits up to `wait` for
    // one of them to hold the write (WAIT); `replicated` tells whether one did (true without replicas).
    std::optional<RedisReply> CommandReplicated(const std::string& key, const std::vector<std::string>& args,
                                                std::chrono::milliseconds patience,
                                                std::chrono::milliseconds wait, bool& replicated);
    // The node that serves `key` now.
    Node NodeFor(const std::string& key) const;
    // Opens `connection` to `node` and signs in.
    bool ConnectTo(const Node& node, RedisConnection& connection, std::string& error) const;
    // Asks the cluster for its slot map again; false when no node told it.
    bool RefreshSlots();
    // Closes every connection.
    void Close();
    // Closes the connections to every node but `node` (those opened to learn the slot map).
    void KeepOnly(const Node& node);

    // The hash slot of a key: CRC16 of the key, or of the part inside its first {...} when that is not
    // empty, modulo 16384.
    static int Slot(const std::string& key);

private:
    RedisConnection* ConnectionTo(const Node& node, std::string& error);
    void DropConnection(const Node& node);
    int NodeIndex(const Node& node);
    // Learns the slot map from `connection`'s node; false when it is not a cluster or will not tell.
    bool LoadSlots(RedisConnection& connection, const Node& asked);
    bool PastDeadline() const;

    std::vector<Node> seeds_;
    std::string user_;
    std::string password_;
    bool cluster_ = false;
    bool forcedCluster_ = false;
    std::vector<Node> nodes_;
    std::vector<int> replicas_;        // replicas of each node in nodes_ (as masters)
    std::array<short, 16384> slots_{}; // index into nodes_ of each slot's master
    std::map<std::string, std::unique_ptr<RedisConnection>> connections_;
    const std::atomic<RedisConnection::Clock::rep>* deadline_ = nullptr;
    std::string lastError_;
};
