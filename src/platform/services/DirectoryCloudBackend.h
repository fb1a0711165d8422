#pragma once
// The default cloud store: one file per player in a directory that every profile of this machine shares,
// so that two data directories behave like two devices of the same player.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/CloudBackend.h"

// Keeps a player's values in DIR/<player>.json, replaced atomically under the lock file DIR/<player>.lock.
// A change written by another process is seen by comparing the file's values with those last known here.
class DirectoryCloudBackend : public CloudBackend {
public:
    // `player` must be a safe file name (letters, digits, '.', '_', '-', not starting with '.').
    DirectoryCloudBackend(std::filesystem::path directory, std::string player);

    std::string Describe() const override;
    bool Open(std::string& error) override;
    std::optional<CloudValues> ReadAll() override;
    bool Write(const std::string& key, const CloudValue& value) override;
    CloudValues PollChanges() override;

    // Whether `player` may name a player's file.
    static bool IsSafePlayerName(const std::string& player);
    // The JSON text of a player's file, and back (nothing when the text is not such a file).
    static std::string Encode(const CloudValues& values);
    static std::optional<CloudValues> Decode(const std::string& text);

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp CurrentStamp() const;
    // Reads the file while the lock is held; a damaged file is set aside and counts as empty.
    CloudValues ReadLocked();
    // Adds to the pending changes every value that differs from what this side last knew.
    void NoteChanges(const CloudValues& now);

    std::filesystem::path directory_;
    std::string player_;
    std::filesystem::path file_;
    std::filesystem::path lock_;
    CloudValues known_;
    CloudValues pending_;
    Stamp stamp_;
    bool open_ = false;
};
