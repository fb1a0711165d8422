#pragma once
// A Redis server of the test's own on a free loopback port, started by the test and stopped with it.

#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services/RedisConnection.h"

class RedisServer {
public:
    // Starts redis-server (without persistence) and waits until it answers; throws when it cannot.
    RedisServer();
    // Starts one with these further options (for example those of a cluster node) on `port` (0: a free
    // one), keeping its files in `dir`.
    RedisServer(const std::vector<std::string>& options, int port, const std::string& dir);
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    int port() const { return port_; }
    // Whether the server still runs (it was not killed).
    bool running() const { return pid_ > 0; }
    // Runs a command as the administrator (the server's default user).
    RedisReply Admin(const std::vector<std::string>& args);
    // Creates a player's user, allowed only that player's hash and change channel.
    void AddPlayer(const std::string& player, const std::string& password);
    // "redis://player:password@127.0.0.1:port".
    std::string Url(const std::string& player, const std::string& password) const;
    // Ends the server at once, as a crash would (SIGKILL).
    void Kill();
    // Stops the server without ending it (SIGSTOP): it takes connections and answers nothing; Thaw lets
    // it go on.
    void Freeze();
    void Thaw();

    // Starts a program (args[0], looked up in PATH) with its output thrown away; its process, or -1.
    static pid_t Spawn(std::vector<std::string> args);
    // A loopback port that is free, and whose cluster bus port (10000 above it) is free too.
    static int FreePort();

private:
    void Start(const std::vector<std::string>& options, const std::string& dir);

    pid_t pid_ = -1;
    int port_ = 0;
    RedisConnection admin_;
};
