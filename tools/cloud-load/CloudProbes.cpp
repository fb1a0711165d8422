/*
 * Sets up a throwaway player over an admin connection, then times one operation as that player and
 * hands the figure back as JSON. Both probes start the same way: connect as admin, have NewPlayer
 * create the user and empty its hash, and only then bring in the client being measured. They
 * return false with `error` filled when a checked step fails, and write `out` only at the end.
 */
#include "CloudProbes.h"

#include <signal.h>

#include <chrono>
#include <random>

#include "platform/services/CloudService.h"
#include "platform/services/RedisConnection.h"

namespace {
constexpr std::chrono::milliseconds kAdminTimeout{2000};

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A player with a fresh password on `admin`'s server; its address.
bool NewPlayer(RedisConnection& admin, const RedisAddress& server, const std::string& name,
               RedisAddress& player, std::string& error) {
    // Digits only, so FrozenExit can put the password into a URL without escaping it.
    std::mt19937_64 random(std::random_device{}());
    player = server;
    player.user = name;
    player.password = std::to_string(random()) + std::to_string(random());
    // The names are fixed, so `reset` drops the passwords and rules an earlier run gave the same
    // user.
    std::vector<std::string> command = {"ACL", "SETUSER", name, "reset", "on", ">" + player.password};
    for (std::string& rule : RedisCloudBackend::AclRules(name))
        command.push_back(std::move(rule));
    std::optional<RedisReply> reply = admin.Command(command);
    if (!reply || reply->isError()) {
        error = "ACL SETUSER failed";
        return false;
    }
    // Fields left by an earlier run would otherwise be counted in this one.
    admin.Command({"DEL", RedisCloudBackend::HashKey(name)});
    return true;
}
} // namespace

bool CloudProbes::BigHash(const RedisAddress& server, int fields, nlohmann::json& out, std::string& error) {
    RedisConnection admin;
    if (!admin.Connect(server.host, server.port, kAdminTimeout, error)) return false;
    RedisAddress player;
    if (!NewPlayer(admin, server, "probe-big-hash", player, error)) return false;
    const std::string hash = RedisCloudBackend::HashKey(player.user);
    std::vector<std::string> command = {"HSET", hash};
    for (int i = 0; i < fields; ++i) {
        command.push_back("k" + std::to_string(i));
        command.push_back("l:" + std::to_string(i));
        // Each field adds two arguments to the initial two, so a full batch holds 9,999 fields:
        // 25,000 go out as 9,999, 9,999 and 5,002. The second condition sends the last, partial
        // batch.
        if (command.size() >= 20'000 || i == fields - 1) {
            if (!admin.Command(command)) {
                error = "HSET failed: " + admin.lastError();
                return false;
            }
            command = {"HSET", hash};
        }
    }
    RedisCloudBackend device(player, "probe");
    if (!device.Open(error)) return false;
    // Started after Open, so connecting and signing in are not part of the figure.
    auto began = Clock::now();
    std::optional<CloudValues> values = device.ReadAll();
    double ms = Milliseconds(Clock::now() - began);
    // Before the check, so that a failed read also removes the hash.
    admin.Command({"DEL", hash});
    if (!values) {
        error = "the hash could not be read: " + device.LastError();
        return false;
    }
    out = {{"fields", fields}, {"fieldsRead", values->size()}, {"readMs", ms}};
    return true;
}

bool CloudProbes::FrozenExit(const RedisAddress& server, nlohmann::json& out, std::string& error) {
    RedisConnection admin;
    if (!admin.Connect(server.host, server.port, kAdminTimeout, error)) return false;
    RedisAddress player;
    if (!NewPlayer(admin, server, "probe-frozen-exit", player, error)) return false;
    std::optional<RedisReply> info = admin.Command({"INFO", "server"});
    std::size_t at = info ? info->text.find("process_id:") : std::string::npos;
    if (at == std::string::npos) {
        error = "the server does not tell its process";
        return false;
    }
    // 11 is the length of "process_id:"; atol stops at the line's end.
    pid_t pid = static_cast<pid_t>(std::atol(info->text.c_str() + at + 11));
    std::string url = "redis://" + player.user + ":" + player.password + "@" + server.host + ":" +
                      std::to_string(server.port);
    if (!CloudService::Install(url) || !CloudService::instance().IsAvailable()) {
        error = "the cloud service could not sign in";
        return false;
    }
    ::kill(pid, SIGSTOP);
    for (int i = 0; i < 10; ++i)
        CloudService::instance().SetLong("key" + std::to_string(i), i + 1);
    // The saves are issued before the clock starts, so only Reset is timed.
    auto began = Clock::now();
    CloudService::Reset();
    double ms = Milliseconds(Clock::now() - began);
    ::kill(pid, SIGCONT);
    out = {{"exitMs", ms}};
    return true;
}
