#pragma once
// The storage behind the cloud key-value service. A backend is used from the service's worker thread
// only, so it may block (files, sockets) without holding up a frame.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// One value in the cloud: a 64-bit integer or a string.
struct CloudValue {
    enum class Kind { Long, String };
    Kind kind = Kind::Long;
    std::int64_t number = 0;
    std::string text;

    static CloudValue Long(std::int64_t v) { return {Kind::Long, v, {}}; }
    static CloudValue String(std::string v) { return {Kind::String, 0, std::move(v)}; }
    bool operator==(const CloudValue&) const = default;
};

// The values of one player, by key.
using CloudValues = std::map<std::string, CloudValue>;

// A store of one player's values shared by all of that player's devices.
class CloudBackend {
public:
    virtual ~CloudBackend() = default;
    // Where the values are kept, for the log; never contains a secret.
    virtual std::string Describe() const = 0;
    // Connects and signs in; on failure says why in `error` (without secrets) and returns false.
    virtual bool Open(std::string& error) = 0;
    // Every value the store holds for the player; nothing when the store cannot be read.
    virtual std::optional<CloudValues> ReadAll() = 0;
    // Stores one value and lets the player's other devices know; false when it could not be stored.
    virtual bool Write(const std::string& key, const CloudValue& value) = 0;
    // Stores several values at once (one announcement for all); false when they could not be stored, and
    // then none or all may have been: writing them again is harmless.
    virtual bool WriteValues(const CloudValues& values) {
        for (const auto& [key, value] : values)
            if (!Write(key, value)) return false;
        return true;
    }
    // Values changed by another device since the last call (empty when none); never blocks for long.
    virtual CloudValues PollChanges() = 0;
    // Why the last operation failed, for the log; never contains a secret.
    virtual std::string LastError() const { return {}; }
    // From now on no wait of the store lasts past `limit` (called from another thread at exit).
    virtual void SetDeadline(std::chrono::steady_clock::time_point limit) { (void)limit; }
};
