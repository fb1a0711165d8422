#pragma once
// The progress files of the data directory, read with validation and written in the store's changes.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reads and writes "missions.dat" and "vehicles.dat". A file that cannot be trusted (unreadable, damaged, or
// no file at all) is never used: it is logged and kept aside as <name>.bad (or <name>.bad.1, ... when copies
// set aside earlier are still there), and the caller treats it as absent.
class ProgressFile {
public:
    // Largest progress file the game reads; anything longer is damaged.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // Where the file `name` lives: the data directory with "/" and the name appended.
    static std::filesystem::path PathOf(const std::string& name);
    // Whether the file `name` exists.
    static bool Exists(const std::string& name);
    // The contents of `name` turned into a value by `parse`, which throws on anything invalid; nothing when
    // the file is absent, or when it cannot be read or does not parse (then it is set aside as <name>.bad).
    template <class T>
    static std::optional<T> Load(const std::string& name,
                                 const std::function<T(std::span<const std::uint8_t>)>& parse);
    // Replaces the file `name` with `bytes` as part of the store's change under way (a change of its own
    // when none is); returns false (and logs) when it could not, and then the whole change is not stored.
    static bool Save(const std::string& name, const std::vector<std::uint8_t>& bytes);

private:
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& name);
    static void SetAside(const std::string& name, const std::string& reason);
};

template <class T>
std::optional<T> ProgressFile::Load(const std::string& name,
                                    const std::function<T(std::span<const std::uint8_t>)>& parse) {
    std::optional<std::vector<std::uint8_t>> bytes = Read(name);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return parse(*bytes);
    } catch (const std::exception& error) {
        SetAside(name, error.what());
        return std::nullopt;
    }
}
