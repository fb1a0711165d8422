#pragma once
// Single measurements of the cloud client against a server of one's own, beside the load: how long a big
// hash takes to read, and how long the game's exit waits for a server that froze.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/RedisCloudBackend.h"

class CloudProbes {
public:
    // Fills a fresh player's hash with `fields` values and times one read of it by a device.
    static bool BigHash(const RedisAddress& server, int fields, nlohmann::json& out, std::string& error);
    // Signs a device in through the game's cloud service, freezes the server (SIGSTOP), sends a save of
    // ten values and times the service's closing; the server is let go on (SIGCONT) afterwards.
    static bool FrozenExit(const RedisAddress& server, nlohmann::json& out, std::string& error);
};
