#pragma once
// The cloud key-value service: a player's numbers and strings by key, kept in a store that the player's
// devices share. Reads and writes work on this device's copy at once; a synchronisation (asynchronous)
// brings the copy up to date, and changes made by another device arrive as an event. Every event is
// raised on the frame loop.
//
// The store is chosen by a setting: "none" (no cloud), "dir:PATH" (one file per player in PATH, shared
// by every profile of this machine; the default, in $XDG_DATA_HOME/soyroad-cloud) or
// "redis://[user:password@]host:port" (a server, or a cluster it belongs to) or
// "redis+cluster://[user:password@]host:port[,host:port...]".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/services/CloudBackend.h"

class CloudService {
public:
    // The service in use (a service without a store until one is installed).
    static CloudService& instance();
    // Installs the store a setting names; an empty setting takes $SOYROAD_CLOUD, else the default
    // directory. Returns false (and installs no store) when the setting is malformed; a store that
    // cannot be reached leaves the service unavailable, with a log line.
    static bool Install(const std::string& setting);
    // Installs a given store (tests, other platforms); null means no cloud.
    static void InstallBackend(std::unique_ptr<CloudBackend> backend);
    // Back to no cloud; pending writes are finished first (waiting at most 1.5 s for a store that does not
    // answer).
    static void Reset();
    // Whether `setting` is a well-formed choice of store; `error` says why not.
    static bool IsValidSetting(const std::string& setting, std::string& error);
    // The setting used when none is given: $SOYROAD_CLOUD, else "dir:" + $XDG_DATA_HOME/soyroad-cloud.
    static std::string DefaultSetting();
    // The player whose values the directory store keeps: $SOYROAD_CLOUD_PLAYER, else "player".
    static std::string DefaultPlayer();

    ~CloudService();
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    // Whether a store is signed in and usable.
    bool IsAvailable() const;
    // Starts a synchronisation; onSynchronizeComplete tells how it ended.
    void Synchronize();
    // This device's copy of a number (0 when absent or not a number) and of a string ("" likewise).
    std::int64_t GetLong(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    // The same for a restore, which must tell a missing or garbled value from a 0: nothing when the key is
    // absent or holds a value of the other kind.
    std::optional<std::int64_t> TryGetLong(const std::string& key) const;
    std::optional<std::string> TryGetString(const std::string& key) const;
    // Whether the copy holds a value of either kind under `key`.
    bool HasKey(const std::string& key) const;
    // Sets a value in the copy and sends it to the store (unless the copy holds that value already).
    void SetLong(const std::string& key, std::int64_t value);
    void SetString(const std::string& key, const std::string& value);

    // The signed-in user changed (never on this platform, kept for the callers' sake).
    Event<> onUserChanged;
    // Another device changed these keys; the copy already holds the new values.
    Event<const std::vector<std::string>&> onSavedDataChange;
    // A synchronisation ended, successfully or not.
    Event<bool> onSynchronizeComplete;

    // Raises the events that have arrived (called once per frame by the engine).
    void DeliverEvents();
    // Waits until everything sent so far has reached the store and its answers are ready to deliver.
    void Flush();

private:
    struct Worker;
    explicit CloudService(std::unique_ptr<CloudBackend> backend);

    std::unique_ptr<Worker> worker_;
    CloudValues copy_;
    // For each key, the number of the last write made here; a value that the store read before that
    // write must not replace it.
    std::vector<std::pair<std::string, std::uint64_t>> writes_;
    std::uint64_t nextJob_ = 1;
    bool available_ = false;
    // Synchronisations asked for without a store; each is answered with a failure on the next frame.
    int failedSynchronizations_ = 0;

    std::uint64_t LastWrite(const std::string& key) const;
    void Apply(const CloudValues& values, std::uint64_t seenAfterJob);
    void Send(const std::string& key, CloudValue value);
    // Hands the writes of this frame to the store as one.
    void SendPending();
    CloudValues pending_;
    std::uint64_t pendingJob_ = 0;
};
