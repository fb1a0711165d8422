#pragma once
// A Redis server of the test's own on a free loopback port, started by the test and stopped with it.

#include <string>
#include <sys/types.h>

#include "platform/services/RedisConnection.h"

class RedisServer {
public:
    // Starts redis-server (without persistence) and waits until it answers; throws when it cannot.
    RedisServer();
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    int port() const { return port_; }
    // Runs a command as the administrator (the server's default user).
    RedisReply Admin(const std::vector<std::string>& args);
    // Creates a player's user, allowed only that player's hash and change channel.
    void AddPlayer(const std::string& player, const std::string& password);
    // "redis://player:password@127.0.0.1:port".
    std::string Url(const std::string& player, const std::string& password) const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    RedisConnection admin_;
};
