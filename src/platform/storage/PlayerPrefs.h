#pragma once
// The persistent key-value store of the game: 32-bit integers, floats and strings by key, kept in SQLite.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Event.h"

// Static store of small persistent values. Outside a change every write is committed before the call
// returns. Unless a store was opened with Open, the first use opens prefs.sqlite3 in the application's data
// directory.
//
// A change (BeginChange ... CommitChange) makes every value set and every file staged in it durable
// together or not at all, also across a crash at any moment. A staged file is first written under a name
// of its own beside its target; the one commit of the store then takes the values and records that name as
// the file's current generation; only then is the file renamed into place. Opening the store finishes that
// rename when a crash came between (the store names the generation that is current) and removes the
// temporary files of changes that never committed.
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

    // Starts a change, or joins the one under way (changes nest; the outermost one commits).
    static void BeginChange();
    // Ends a change. The outermost one commits it: true when everything in it is stored, false when it
    // could not be (a failed write, a full disk); then none of it is, and OnWriteFailed was raised. An inner
    // one returns whether the change is still whole so far.
    static bool CommitChange();
    // Ends a change without storing anything of it (the outermost one throws it all away).
    static void AbandonChange();
    // Whether a change is under way.
    static bool InChange();
    // Replaces the file `target` with `bytes` as part of the change under way (a change of its own when
    // none is): written now, put in place when the change commits. Returns false when it could not be
    // written; the change then fails as a whole.
    static bool StageFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes);
    // Opens the store now if it is not open, finishing a change that a crash interrupted: files are read
    // after this.
    static void Recover();

    // Raised with what went wrong when a write could not be stored, once for each run of failures (the
    // next stored change ends the run).
    static inline Event<const std::string&> OnWriteFailed;
};
