#pragma once
// The persistent key-value store of the game: 32-bit integers, floats and strings by key, kept in SQLite.

#include <cstdint>
#include <filesystem>
#include <string>

// Static store of small persistent values. Every write is committed before the call returns. Unless a
// store was opened with Open, the first use opens prefs.sqlite3 in the application's data directory.
class PlayerPrefs {
public:
    // Opens (or creates) the store at `path`, closing any store opened before; throws when it cannot.
    static void Open(const std::filesystem::path& path);
    // Closes the store; the next use opens the one in the data directory (the class-construction state).
    static void Reset();
    // Path of the open store; empty when none is open.
    static std::filesystem::path OpenPath();

    // Stores a 32-bit integer under `key`, replacing any value of any type.
    static void SetInt(const std::string& key, std::int32_t value);
    // The integer under `key`; `defaultValue` when absent or stored as another type.
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    // Stores a float under `key`, replacing any value of any type.
    static void SetFloat(const std::string& key, float value);
    // The float under `key`; `defaultValue` when absent or stored as another type.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Stores a string under `key`, replacing any value of any type.
    static void SetString(const std::string& key, const std::string& value);
    // The string under `key`; `defaultValue` when absent or stored as another type.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Whether any value is stored under `key`.
    static bool HasKey(const std::string& key);
    // Removes the value under `key`, if any.
    static void DeleteKey(const std::string& key);
    // Removes every value.
    static void DeleteAll();
};
