#pragma once
// The cloud store on a Redis server or a Redis Cluster: each player's values in one hash, changes
// announced on the player's own channel. Each player signs in as their own user, whose access the
// servers limit to that hash and that channel.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CloudBackend.h"
#include "platform/services/RedisClusterClient.h"
#include "platform/services/RedisConnection.h"

// Where and as whom to connect; parsed from "redis://[user:password@]host:port" (a single server, or a
// cluster found out from the server) or "redis+cluster://[user:password@]host:port[,host:port...]".
struct RedisAddress {
    std::string host; // the first node
    int port = 6379;
    std::vector<RedisClusterClient::Node> nodes; // every node given, the first one included
    bool cluster = false;
    std::string user;
    std::string password;

    // Nothing when `url` is not such an address; `error` then says why (never quoting the password).
    static std::optional<RedisAddress> Parse(const std::string& url, std::string& error);
};

// Keeps the player's values in the hash "soyroad:cloud:{<player>}" and announces each write on the channel
// "soyroad:cloud:{<player>}:changes" as {"writer":<id>,"keys":[<key>...]}; the braces put both in the same
// cluster slot. On a cluster the announcements use sharded publish and subscribe (SPUBLISH, SSUBSCRIBE),
// on a single server plain ones. The player is the user name ("player" when the address has none).
class RedisCloudBackend : public CloudBackend {
public:
    RedisCloudBackend(RedisAddress address, std::string writerId);

    std::string Describe() const override;
    // Connects, moves a hash kept under the old name (before the cluster keys) to the new one, and listens
    // for changes.
    bool Open(std::string& error) override;
    std::optional<CloudValues> ReadAll() override;
    bool Write(const std::string& key, const CloudValue& value) override;
    // One HSET for all values, then (on a cluster) a WAIT for a replica, then one announcement.
    bool WriteValues(const CloudValues& values) override;
    CloudValues PollChanges() override;
    std::string LastError() const override { return lastError_; }
    void SetDeadline(std::chrono::steady_clock::time_point limit) override;

    // Whether this device listens for the other devices' changes (before Open; true unless told). A device
    // that does not only saves and reads, on one connection.
    void SetListening(bool listening) { listening_ = listening; }
    // How long a save waits for a replica to hold it (1 s unless told; negative: it does not wait).
    void SetReplicaWait(std::chrono::milliseconds wait) { replicaWait_ = wait; }
    // Whether the last write reached a replica too (true when the player's slot has none, as on a single
    // server).
    bool lastWriteReplicated() const { return lastReplicated_; }
    // Whether the store is a cluster.
    bool clusterMode() const { return client_.clusterMode(); }

    // The hash and channel of a player, and the hash's name before the cluster keys.
    static std::string HashKey(const std::string& player);
    static std::string ChannelName(const std::string& player);
    static std::string LegacyHashKey(const std::string& player);
    // The access a player's user needs, as ACL SETUSER rules after the user's name and password: the
    // player's hash (and its old name, to move it), the change channel, and the commands the game sends.
    static std::vector<std::string> AclRules(const std::string& player);
    // A value as a hash field holds it ("l:<number>" or "s:<text>"), and back.
    static std::string EncodeValue(const CloudValue& value);
    static std::optional<CloudValue> DecodeValue(const std::string& field);
    // The keys an announcement names, unless it was written by `self` or is not an announcement.
    static std::vector<std::string> NoticeKeys(const std::string& payload, const std::string& self);

private:
    bool Subscribe(std::string& error);
    void MoveLegacyHash();
    CloudValues Decode(const RedisReply& hgetall) const;

    RedisAddress address_;
    std::string player_;
    std::string writerId_;
    RedisClusterClient client_;
    RedisConnection changes_;
    // The values as last seen here; after the change channel was lost and found again, the values that
    // differ from these are the changes missed meanwhile.
    CloudValues known_;
    bool resync_ = false;
    bool listening_ = true;
    std::chrono::milliseconds replicaWait_{1000};
    bool lastReplicated_ = true;
    std::string lastError_;
    std::atomic<RedisConnection::Clock::rep> deadline_{
        RedisConnection::Clock::time_point::max().time_since_epoch().count()};
};
