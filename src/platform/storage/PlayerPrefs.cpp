#include "platform/storage/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/storage/DataFile.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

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

// Whether the database has tables but none of them is the game's: a fresh store has no table at all.
bool HoldsOtherTablesOnly(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    // A file that is no database at all fails here already; the set-up that follows reports it as damaged.
    if (sqlite3_prepare_v2(db,
                           "SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_schema "
                           "WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                           -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    Statement tables(raw);
    if (sqlite3_step(tables.get()) != SQLITE_ROW) {
        return false;
    }
    return sqlite3_column_int(tables.get(), 0) > 0 && sqlite3_column_int(tables.get(), 1) == 0;
}

// Throws a damaged-store error unless the database holds the game's table of values: a key, its kind and the
// value, in that order (tables of its own beside it are left alone). A database of something else must not
// be taken for an empty store and written into.
void CheckLayout(sqlite3* db, const std::filesystem::path& path) {
    Statement columns = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::vector<std::string> names;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        names.emplace_back(name ? name : "");
    }
    if (names != std::vector<std::string>{"key", "kind", "value"}) {
        throw std::system_error(SQLITE_NOTADB, Sqlite(),
                                "PlayerPrefs: " + path.string() +
                                    " is not the game's store (its table of values " +
                                    (names.empty() ? std::string("is missing") : "has other columns") + ")");
    }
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
    if (HoldsOtherTablesOnly(raw)) {
        throw std::system_error(SQLITE_NOTADB, Sqlite(),
                                "PlayerPrefs: " + path.string() + " is a database of something else");
    }
    char* error = nullptr;
    // Writes go to a write-ahead log that is synced when it is folded into the database, not at every value:
    // a value set survives the game being killed at once, a power cut can only take the last few back to an
    // earlier consistent store, and a save no longer stalls the frame on several disk syncs. Where the log
    // cannot be kept (no shared memory on the file system) the database keeps its rollback journal.
    rc = sqlite3_exec(
        raw,
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value NOT NULL) WITHOUT ROWID;"
        "SELECT count(*) FROM prefs;",
        nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw std::system_error(rc, Sqlite(), "PlayerPrefs: cannot use " + path.string() + ": " + message);
    }
    CheckLayout(raw, path);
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

// A store that cannot be used is kept aside for inspection (never over a copy kept before), with a log line,
// and a fresh one begins.
void SetAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path aside = DataFile::MoveAside(path, ".bad");
    // Its write-ahead log goes with it, so that the fresh store never takes up the damaged one's pages.
    std::error_code ignored;
    std::filesystem::path log = path.string() + "-wal";
    if (std::filesystem::exists(log, ignored)) std::filesystem::rename(log, aside.string() + "-wal", ignored);
    std::filesystem::remove(path.string() + "-shm", ignored);
    Debug::LogError(reason + "; kept it as " + aside.string() + " and started afresh");
}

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

// Why what stands at `path` cannot be opened as a store at all, or nothing: a directory (or anything else
// that is not a file) in its place, or a file of no bytes, which SQLite would silently take for a new store.
std::optional<std::string> NotAStoreFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return "PlayerPrefs: " + path.string() + " is not a file";
    }
    if (std::filesystem::file_size(path, error) == 0 && !error) {
        return "PlayerPrefs: " + path.string() + " is empty";
    }
    return std::nullopt;
}

// Makes a new, empty store at `path` when none is there. It is made whole under a name of its own beside its
// place and then renamed into it, so that a start killed while making it never leaves an empty file where the
// store belongs: an empty store found there is always damage.
void CreateStore(const std::filesystem::path& path) {
    std::error_code error;
    std::string prefix = path.filename().string() + ".new-";
    // Halves of earlier stores that were being made when their game was killed hold nothing.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            std::filesystem::remove(entry.path(), error);
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) return;

    std::string name = path.string() + ".new-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "PlayerPrefs: cannot make a store beside " + path.string());
    }
    ::close(fd);
    std::filesystem::path made(name);
    Connect(made); // set up and closed again, its log folded in
    fd = ::open(made.c_str(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced || ::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        int code = errno;
        std::filesystem::remove(made, error);
        if (code == EEXIST) return; // made meanwhile by someone else: that one is opened
        throw std::system_error(code, std::generic_category(),
                                "PlayerPrefs: cannot make the store " + path.string());
    }
    fd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void OpenAt(const std::filesystem::path& path, bool chosen) {
    OpenStore().reset();
    if (std::optional<std::string> reason = NotAStoreFile(path)) {
        SetAside(path, *reason);
    }
    try {
        CreateStore(path);
        OpenStore() = Connect(path);
    } catch (const std::system_error& error) {
        if (!IsDamaged(error)) {
            throw;
        }
        OpenStore().reset();
        SetAside(path, error.what());
        CreateStore(path);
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
