#include "platform/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/storage/DataFile.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// How a value was stored; reading it as another kind yields the caller's default.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct Store {
    std::filesystem::path path;
    bool chosen = false; // opened by Open rather than found in the data directory
    Database db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

std::unique_ptr<Store>& OpenStore() {
    static std::unique_ptr<Store> store;
    return store;
}

void Report(const std::string& what) {
    Debug::LogError("PlayerPrefs: " + what);
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        throw std::runtime_error(std::string("PlayerPrefs: cannot prepare statement: ") + sqlite3_errmsg(db));
    }
    return statement;
}

// SQLite's result codes as error codes: a failure names its SQLite code rather than the unrelated system
// error that happens to share the number.
class SqliteCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "sqlite"; }
    std::string message(int code) const override { return "SQLite code " + std::to_string(code); }
};

const std::error_category& Sqlite() {
    static const SqliteCategory category;
    return category;
}

// Opens the database and readies its table and statements; throws with SQLite's message on failure.
std::unique_ptr<Store> Connect(const std::filesystem::path& path) {
    auto store = std::make_unique<Store>();
    store->path = path;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db.reset(raw);
    if (rc != SQLITE_OK) {
        std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        throw std::system_error(rc, Sqlite(), "PlayerPrefs: cannot open " + path.string() + ": " + message);
    }
    sqlite3_busy_timeout(raw, 2000);
    char* error = nullptr;
    // Writes go to a write-ahead log that is synced when it is folded into the database, not at every value:
    // a value set survives the game being killed at once, a power cut can only take the last few back to an
    // earlier consistent store, and a save no longer stalls the frame on several disk syncs. Where the log
    // cannot be kept (no shared memory on the file system) the database keeps its rollback journal.
#ifdef __EMSCRIPTEN__
    // A page never exits to fold a log back in, and its files reach IndexedDB between frames: there the
    // database keeps its rollback journal, so every commit is whole in the database file itself.
    constexpr const char* kJournal = "PRAGMA journal_mode=DELETE;";
#else
    constexpr const char* kJournal = "PRAGMA journal_mode=WAL;";
#endif
    rc = sqlite3_exec(
        raw,
        (std::string(kJournal) +
         "PRAGMA synchronous=NORMAL;"
         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
         "value NOT NULL) WITHOUT ROWID;"
         "SELECT count(*) FROM prefs;")
            .c_str(),
        nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw std::system_error(rc, Sqlite(), "PlayerPrefs: cannot use " + path.string() + ": " + message);
    }
    store->select = Prepare(raw, "SELECT kind, value FROM prefs WHERE key = ?1");
    store->upsert =
        Prepare(raw, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    store->remove = Prepare(raw, "DELETE FROM prefs WHERE key = ?1");
    store->removeAll = Prepare(raw, "DELETE FROM prefs");
    return store;
}

bool IsDamaged(const std::system_error& error) {
    int rc = error.code().value() & 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

void OpenAt(const std::filesystem::path& path, bool chosen);

// The open store; without an explicit Open it is prefs.sqlite3 in the current data directory, reopened
// when the data directory changes.
Store& Current() {
    auto& store = OpenStore();
    if (!store || !store->chosen) {
        std::filesystem::path path = Application::dataPath() / "prefs.sqlite3";
        if (!store || store->path != path) {
            OpenAt(path, false);
        }
    }
    return *store;
}

void OpenAt(const std::filesystem::path& path, bool chosen) {
    OpenStore().reset();
    try {
        OpenStore() = Connect(path);
    } catch (const std::system_error& error) {
        if (!IsDamaged(error)) {
            throw;
        }
        // A store that is not a database any more is kept aside for inspection (never over a copy kept
        // before) and a fresh one begins.
        std::filesystem::path aside = DataFile::MoveAside(path, ".bad");
        // Its write-ahead log goes with it, so that the fresh store never takes up the damaged one's pages.
        std::error_code ignored;
        std::filesystem::path log = path.string() + "-wal";
        if (std::filesystem::exists(log, ignored)) std::filesystem::rename(log, aside.string() + "-wal", ignored);
        std::filesystem::remove(path.string() + "-shm", ignored);
        Debug::LogError(std::string(error.what()) + "; kept it as " + aside.string() + " and started afresh");
        OpenStore() = Connect(path);
    }
    OpenStore()->chosen = chosen;
}

// Runs a write statement to its end; a write that does not reach the disk is reported, never ignored.
void RunWrite(Store& store, sqlite3_stmt* statement, const std::string& key) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Report("could not write \"" + key + "\": " + sqlite3_errmsg(store.db.get()));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

template <typename Bind> void Write(const std::string& key, Kind kind, Bind bindValue) {
    Store& store = Current();
    sqlite3_stmt* statement = store.upsert.get();
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(kind));
    bindValue(statement, 3);
    RunWrite(store, statement, key);
}

// Reads the value under `key`, when it was stored as `kind` (any kind when none is given); `read` turns
// the value column into the result, or into nothing when the column does not hold that kind.
template <typename T, typename Read>
std::optional<T> Lookup(const std::string& key, std::optional<Kind> kind, Read read) {
    Store& store = Current();
    sqlite3_stmt* statement = store.select.get();
    BindKey(statement, key);
    std::optional<T> result;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        if (!kind || sqlite3_column_int(statement, 0) == static_cast<int>(*kind)) {
            result = read(statement, 1);
        }
    } else if (rc != SQLITE_DONE) {
        Report("could not read \"" + key + "\": " + sqlite3_errmsg(store.db.get()));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

} // namespace

void PlayerPrefs::Open(const std::filesystem::path& path) {
    OpenAt(path, true);
}

void PlayerPrefs::Reset() {
    OpenStore().reset();
}

std::filesystem::path PlayerPrefs::OpenPath() {
    return OpenStore() ? OpenStore()->path : std::filesystem::path();
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    Write(key, Kind::Int, [value](sqlite3_stmt* s, int column) { sqlite3_bind_int(s, column, value); });
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    auto value =
        Lookup<std::int32_t>(key, Kind::Int, [](sqlite3_stmt* s, int column) -> std::optional<std::int32_t> {
            if (sqlite3_column_type(s, column) != SQLITE_INTEGER) {
                return std::nullopt;
            }
            std::int64_t wide = sqlite3_column_int64(s, column);
            if (wide < INT32_MIN || wide > INT32_MAX) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(wide);
        });
    return value.value_or(defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, Kind::Float, [value](sqlite3_stmt* s, int column) { sqlite3_bind_double(s, column, value); });
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto value = Lookup<float>(key, Kind::Float, [](sqlite3_stmt* s, int column) -> std::optional<float> {
        int type = sqlite3_column_type(s, column);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
            return std::nullopt;
        }
        return static_cast<float>(sqlite3_column_double(s, column));
    });
    return value.value_or(defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::String, [&value](sqlite3_stmt* s, int column) {
        sqlite3_bind_text(s, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto value =
        Lookup<std::string>(key, Kind::String, [](sqlite3_stmt* s, int column) -> std::optional<std::string> {
            if (sqlite3_column_type(s, column) != SQLITE_TEXT) {
                return std::nullopt;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
        });
    return value.value_or(defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Lookup<bool>(key, std::nullopt, [](sqlite3_stmt*, int) { return std::optional<bool>(true); })
        .has_value();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = Current();
    sqlite3_stmt* statement = store.remove.get();
    BindKey(statement, key);
    RunWrite(store, statement, key);
}

void PlayerPrefs::DeleteAll() {
    Store& store = Current();
    RunWrite(store, store.removeAll.get(), "*");
}
