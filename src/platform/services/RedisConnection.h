#pragma once
// A small client of the Redis protocol (RESP 2) over one TCP connection, with time limits on every wait.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/RedisReplyReader.h"

// A connection to a Redis server. Not thread-safe; one owner uses it.
class RedisConnection {
public:
    using Clock = std::chrono::steady_clock;

    RedisConnection() = default;
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Connects within `timeout`; on failure says why in `error`.
    bool Connect(const std::string& host, int port, std::chrono::milliseconds timeout, std::string& error);
    // Signs in (AUTH user password, or AUTH password without a user); on refusal or timeout says why in
    // `error` without repeating the password.
    bool Authenticate(const std::string& user, const std::string& password, std::string& error);
    void Close();
    bool connected() const { return fd_ >= 0; }
    // Why the last operation failed ("timed out ...", "the server closed the connection", ...).
    const std::string& lastError() const { return lastError_; }

    // Sends one command and waits for its reply; nothing when the connection failed (it is then closed).
    std::optional<RedisReply> Command(const std::vector<std::string>& args);
    // Sends one command without waiting for a reply.
    bool Send(const std::vector<std::string>& args);
    // The next reply, waiting at most `timeout` for it to start; nothing when none came or the connection
    // failed (then it is closed).
    std::optional<RedisReply> Receive(std::chrono::milliseconds timeout);
    // Limits every wait of this connection to `limit` (shared with other connections and changeable from
    // another thread, so an owner can cut waits short at exit); null for no limit.
    void SetDeadline(const std::atomic<Clock::rep>* limit) { deadline_ = limit; }
    // The longest wait for the rest of a reply once it has started, and for a command's reply.
    void SetReplyTimeout(std::chrono::milliseconds timeout) { ioTimeout_ = timeout; }

    // The wire form of a command (replies are read by RedisReplyReader).
    static std::string Encode(const std::vector<std::string>& args);

private:
    // Waits for data; false on timeout (lastError_ says so) or a failed poll.
    bool WaitReadable(std::chrono::milliseconds timeout);
    bool WriteAll(const std::string& bytes);
    // The wait left of `wanted` under the deadline.
    std::chrono::milliseconds Limit(std::chrono::milliseconds wanted) const;
    void Fail(std::string why);

    int fd_ = -1;
    RedisReplyReader reader_;
    std::chrono::milliseconds ioTimeout_{2000};
    const std::atomic<Clock::rep>* deadline_ = nullptr;
    std::string lastError_;
};
