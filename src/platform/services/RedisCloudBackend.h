#pragma once
// The cloud store on a Redis server (or cluster front): each player's values in one hash, changes
// announced on the player's own channel. Each player signs in as their own user, whose access the
// server limits to that hash and that channel.

#include <string>

#include "platform/services/CloudBackend.h"
#include "platform/services/RedisConnection.h"

// Where and as whom to connect; parsed from "redis://[user:password@]host:port".
struct RedisAddress {
    std::string host;
    int port = 6379;
    std::string user;
    std::string password;

    // Nothing when `url` is not such an address; `error` then says why (never quoting the password).
    static std::optional<RedisAddress> Parse(const std::string& url, std::string& error);
};

// Keeps the player's values in the hash "soyroad:cloud:<player>" and announces each write on the channel
// "soyroad:cloud:<player>:changes" as {"writer":<id>,"key":<key>}. The player is the user name ("player"
// when the address has none).
class RedisCloudBackend : public CloudBackend {
public:
    RedisCloudBackend(RedisAddress address, std::string writerId);

    std::string Describe() const override;
    bool Open(std::string& error) override;
    std::optional<CloudValues> ReadAll() override;
    bool Write(const std::string& key, const CloudValue& value) override;
    CloudValues PollChanges() override;

    // The hash and channel of a player.
    static std::string HashKey(const std::string& player);
    static std::string ChannelName(const std::string& player);
    // A value as a hash field holds it ("l:<number>" or "s:<text>"), and back.
    static std::string EncodeValue(const CloudValue& value);
    static std::optional<CloudValue> DecodeValue(const std::string& field);

private:
    bool Reconnect(std::string& error);

    RedisAddress address_;
    std::string player_;
    std::string writerId_;
    RedisConnection commands_;
    RedisConnection changes_;
};
