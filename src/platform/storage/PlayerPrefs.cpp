#include "platform/storage/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/DurableWrites.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// A file written for the change under way: its temporary name and what it must hold.
struct StagedFile {
    std::filesystem::path temporary;
    std::int64_t size = 0;
    std::int64_t hash = 0;
};

// FNV-1a of `bytes`: tells the generation a change wrote from anything else under its name.
std::int64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return static_cast<std::int64_t>(hash);
}

struct Store {
    std::filesystem::path path;
    bool chosen = false; // opened by Open rather than found in the data directory
    Database db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement recordFile;
    // The change under way: how deep its nesting is, whether a write in it failed, and the temporary file
    // staged for each target.
    int depth = 0;
    std::string failure;
    std::map<std::filesystem::path, StagedFile> staged;
};

// Whether the last write (or change) failed; a failure is announced only when it begins a run of them.
bool& Failing() {
    static bool failing = false;
    return failing;
}

void Stored() {
    Failing() = false;
}

void Failed(const std::string& what) {
    Debug::LogError("PlayerPrefs: " + what);
    if (!Failing()) {
        Failing() = true;
        PlayerPrefs::OnWriteFailed.Raise(what);
    }
}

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

// Puts in place every file generation the store names as current that is still under its temporary name
// (a crash came between the commit and the rename), then removes the temporary files of changes that never
// committed, in the store's directory and beside every file it keeps.
void FinishFiles(Store& store) {
    std::set<std::filesystem::path> directories = {store.path.has_parent_path() ? store.path.parent_path()
                                                                                : std::filesystem::path(".")};
    Statement list = Prepare(store.db.get(), "SELECT target, current, size, hash FROM files");
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        std::filesystem::path target(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
        std::filesystem::path current(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 1)));
        const std::int64_t size = sqlite3_column_int64(list.get(), 2);
        const std::int64_t hash = sqlite3_column_int64(list.get(), 3);
        directories.insert(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != size) continue;
        try {
            // Only the very bytes the change committed: anything else under that name is no generation.
            if (Fingerprint(DataFile::ReadAll(current, static_cast<std::size_t>(size))) != hash) continue;
            DataFile::Replace(current, target);
            Debug::Log("PlayerPrefs: finished saving " + target.string() + " after an interrupted change");
        } catch (const std::exception& error) {
            Report(std::string("could not finish an interrupted change: ") + error.what());
        }
    }
    for (const std::filesystem::path& directory : directories) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
            if (!DataFile::IsTemporaryName(entry.path().filename().string())) continue;
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored); // a link goes, never what it points to
        }
    }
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
    // earlier consistent store, and a save no longer stalls the frame on several disk syncs. A change of
    // progress is the exception: its one commit is synced (see Durability). Where the log cannot be kept
    // (no shared memory on the file system) the database keeps its rollback journal.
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
         // The generation of each file that is current: the temporary file a committed change wrote for it,
         // until it is renamed into place.
         "CREATE TABLE IF NOT EXISTS files (target TEXT PRIMARY KEY NOT NULL, current TEXT NOT NULL, "
         "size INTEGER NOT NULL, hash INTEGER NOT NULL) WITHOUT ROWID;"
         "SELECT count(*) FROM prefs;")
            .c_str(),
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
    store->begin = Prepare(raw, "BEGIN IMMEDIATE");
    store->commit = Prepare(raw, "COMMIT");
    store->rollback = Prepare(raw, "ROLLBACK");
    store->recordFile =
        Prepare(raw, "INSERT INTO files (target, current, size, hash) VALUES (?1, ?2, ?3, ?4) "
                     "ON CONFLICT(target) DO UPDATE SET current = excluded.current, size = excluded.size, "
                     "hash = excluded.hash");
    FinishFiles(*store);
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
    const auto fail = [&] {
        const int code = errno;
        std::filesystem::remove(made, error);
        throw std::system_error(code, std::generic_category(),
                                "PlayerPrefs: cannot make the store " + path.string());
    };
    if (!synced) fail();
    bool placed = false;
    try {
        placed = DataFile::RenameUnlessTaken(made, path);
    } catch (const std::runtime_error&) {
        fail();
    }
    if (!placed) {
        std::filesystem::remove(made, error); // made meanwhile by someone else: that one is opened
        return;
    }
    DataFile::SyncDirectory(path.parent_path());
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

// Runs a statement to its end; returns SQLite's message when it failed.
std::optional<std::string> Step(Store& store, sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    std::optional<std::string> failure;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) failure = sqlite3_errmsg(store.db.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return failure;
}

// Runs a write statement to its end; a write that does not reach the disk is reported, never ignored.
// Inside a change it fails the change; outside one it is a change of its own.
void RunWrite(Store& store, sqlite3_stmt* statement, const std::string& key) {
    if (store.depth > 0 && !store.failure.empty()) {
        // The change has failed already, and SQLite may have ended its transaction with the failure: a
        // write now would be stored on its own, outside the change.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return;
    }
    std::optional<std::string> failure = Step(store, statement);
    if (failure) {
        std::string what = "could not write \"" + key + "\": " + *failure;
        if (store.depth > 0) {
            if (store.failure.empty()) store.failure = what;
            Report(what);
        } else {
            Failed(what);
        }
        return;
    }
    if (store.depth == 0) {
        Stored();
        DurableWrites::Count("store " + key);
    }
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
    Failing() = false;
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

namespace {

// A change's commit is synced to the disk before its files are renamed into place, so that a power cut can
// never leave a file newer than the values it belongs with. (SQLite takes the setting only between
// transactions.) Single writes outside a change keep the cheaper setting.
void Durability(Store& store, bool change) {
    sqlite3_exec(store.db.get(), change ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
                 nullptr, nullptr);
}

// Throws away the change under way: its values and its staged files.
void Discard(Store& store) {
    if (!sqlite3_get_autocommit(store.db.get())) Step(store, store.rollback.get());
    Durability(store, false);
    for (const auto& [target, file] : store.staged) {
        std::error_code ignored;
        std::filesystem::remove(file.temporary, ignored);
    }
    store.staged.clear();
    store.failure.clear();
    store.depth = 0;
}

// Commits the outermost change; returns what went wrong, if anything.
std::optional<std::string> CommitOutermost(Store& store) {
    if (!store.failure.empty()) return store.failure;
    for (const auto& [target, file] : store.staged) {
        sqlite3_stmt* statement = store.recordFile.get();
        sqlite3_bind_text(statement, 1, target.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, file.temporary.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 3, file.size);
        sqlite3_bind_int64(statement, 4, file.hash);
        if (auto failure = Step(store, statement))
            return "could not record " + target.string() + ": " + *failure;
    }
    std::optional<std::string> failure = Step(store, store.commit.get());
    Durability(store, false);
    if (failure) return "could not commit a change: " + *failure;
    DurableWrites::Count("commit");
    for (const auto& [target, file] : store.staged) {
        try {
            DataFile::Replace(file.temporary, target);
        } catch (const std::exception& error) {
            // The store already names this generation: the next start puts it in place.
            Report(std::string("could not put a saved file in place: ") + error.what());
        }
    }
    store.staged.clear();
    store.depth = 0;
    return std::nullopt;
}

} // namespace

void PlayerPrefs::BeginChange() {
    Store& store = Current();
    if (store.depth == 0) {
        Durability(store, true);
        if (auto failure = Step(store, store.begin.get())) {
            // Nothing can be stored; the change still runs, and fails as a whole at its end.
            store.failure = "could not begin a change: " + *failure;
        }
    }
    store.depth += 1;
}

bool PlayerPrefs::CommitChange() {
    Store& store = Current();
    if (store.depth == 0) return true;
    if (store.depth > 1) {
        store.depth -= 1;
        return store.failure.empty();
    }
    if (std::optional<std::string> failure = CommitOutermost(store)) {
        Discard(store);
        Failed(*failure + "; nothing of the change was stored");
        return false;
    }
    Stored();
    return true;
}

void PlayerPrefs::AbandonChange() {
    Store& store = Current();
    if (store.depth == 0) return;
    if (store.depth > 1) {
        store.depth -= 1;
        if (store.failure.empty()) store.failure = "an inner change was abandoned";
        return;
    }
    Discard(store);
}

bool PlayerPrefs::InChange() {
    return OpenStore() && OpenStore()->depth > 0;
}

bool PlayerPrefs::StageFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
    BeginChange();
    Store& store = Current();
    std::filesystem::path absolute = std::filesystem::absolute(target);
    bool written = store.failure.empty();
    if (written) {
        try {
            StagedFile file{DataFile::WriteTemporary(absolute, bytes),
                            static_cast<std::int64_t>(bytes.size()), Fingerprint(bytes)};
            auto [entry, added] = store.staged.try_emplace(absolute, file);
            if (!added) {
                // A later write of the same file in one change: only the last one counts.
                std::error_code ignored;
                std::filesystem::remove(entry->second.temporary, ignored);
                entry->second = file;
            }
        } catch (const std::exception& error) {
            store.failure = std::string("could not save: ") + error.what();
            Report(store.failure);
            written = false;
        }
    }
    return CommitChange() && written;
}

void PlayerPrefs::Recover() {
    Current();
}
