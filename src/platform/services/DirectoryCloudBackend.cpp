/*
 * Stores a player's values as one JSON file that several processes may read and replace, with a
 * lock file serialising them. Open must succeed first; until then reads return nothing and writes
 * fail. Each access reads the file under the lock and compares it with known_, the values last
 * seen here; differences collect in pending_ until PollChanges hands them out. stamp_ remembers
 * how the file looked at the last access, so that polling an unchanged file needs neither the lock
 * nor a read.
 */
#include "platform/services/DirectoryCloudBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFile.h"

namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Holds an exclusive lock on a lock file for as long as it lives.
class FileLock {
public:
    // Blocks until the current holder lets go; a failure shows only through held(), which callers
    // must check. The lock belongs to this one opening of the file, so taking a second FileLock on
    // the same path while one is alive would wait forever, even within one thread. A symbolic link
    // at the path is refused.
    explicit FileLock(const std::filesystem::path& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
} // namespace

DirectoryCloudBackend::DirectoryCloudBackend(std::filesystem::path directory, std::string player)
    : directory_(std::move(directory)), player_(std::move(player)) {
    file_ = directory_ / (player_ + ".json");
    lock_ = directory_ / (player_ + ".lock");
}

// The name becomes part of two file paths. Without slashes or a leading dot it cannot step out of
// the directory: "../x" and ".." both fail, "anna-2" passes.
bool DirectoryCloudBackend::IsSafePlayerName(const std::string& player) {
    if (player.empty() || player.size() > 64 || player[0] == '.') return false;
    for (char c : player) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string DirectoryCloudBackend::Describe() const {
    return "the directory " + directory_.string() + " (player " + player_ + ")";
}

bool DirectoryCloudBackend::Open(std::string& error) {
    // Checked before anything is created or opened, since the constructor has already built the
    // paths from the name unchecked.
    if (!IsSafePlayerName(player_)) {
        error = "the player name is not a safe file name";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
        error = "cannot create " + directory_.string() + ": " + ec.message();
        return false;
    }
    FileLock lock(lock_);
    if (!lock.held()) {
        error = "cannot lock " + lock_.string();
        return false;
    }
    // What the file holds now is the baseline, so PollChanges does not report values that were
    // there before opening.
    known_ = ReadLocked();
    stamp_ = CurrentStamp();
    open_ = true;
    return true;
}

std::string DirectoryCloudBackend::Encode(const CloudValues& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (value.kind == CloudValue::Kind::Long)
            entries[key] = {{"long", value.number}};
        else
            entries[key] = {{"string", value.text}};
    }
    nlohmann::json doc = {{"format", 1}, {"values", entries}};
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // instead.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// All or nothing: a single entry that is neither an integer "long" nor a text "string" rejects the
// whole file, so no half-read set of values is taken for the player's data.
std::optional<CloudValues> DirectoryCloudBackend::Decode(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    // Looked at before it is compared: a "format" that is no number is a damaged file, not an error to throw.
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number() || *format != 1) return std::nullopt;
    auto entries = doc.find("values");
    if (entries == doc.end() || !entries->is_object()) return std::nullopt;
    CloudValues values;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const nlohmann::json& entry = it.value();
        if (!entry.is_object()) return std::nullopt;
        if (auto n = entry.find("long"); n != entry.end() && n->is_number_integer())
            values[it.key()] = CloudValue::Long(n->get<std::int64_t>());
        else if (auto s = entry.find("string"); s != entry.end() && s->is_string())
            values[it.key()] = CloudValue::String(s->get<std::string>());
        else
            return std::nullopt;
    }
    return values;
}

DirectoryCloudBackend::Stamp DirectoryCloudBackend::CurrentStamp() const {
    Stamp stamp;
    struct stat st {};
    // A missing file gives the default stamp. Two such stamps are equal, so polling stays idle
    // until the file appears.
    if (::stat(file_.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    std::error_code ec;
    stamp.time = std::filesystem::last_write_time(file_, ec);
    stamp.size = static_cast<std::uintmax_t>(st.st_size);
    // Tells a replaced file from its predecessor even when size and time happen to agree.
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    return stamp;
}

// The caller must hold the lock, because this may move the file away. A read that throws is
// treated like text that does not decode.
CloudValues DirectoryCloudBackend::ReadLocked() {
    if (!DataFile::Exists(file_)) return {};
    std::optional<CloudValues> values;
    try {
        std::vector<std::uint8_t> bytes = DataFile::ReadAll(file_, kMaxFileBytes);
        values = Decode(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        values.reset();
    }
    if (values) return *values;
    // Kept beside the store rather than overwritten, so a damaged file can still be looked at.
    try {
        DataFile::MoveAside(file_, ".damaged");
    } catch (const std::exception&) {
    }
    return {};
}

// With known_ {a: 5, b: 1} and now {a: 7, b: 1, c: 2}, pending_ gains a and c. Keys that are gone
// from now are not reported.
void DirectoryCloudBackend::NoteChanges(const CloudValues& now) {
    for (const auto& [key, value] : now) {
        auto known = known_.find(key);
        if (known == known_.end() || !(known->second == value)) pending_[key] = value;
    }
    known_ = now;
}

std::optional<CloudValues> DirectoryCloudBackend::ReadAll() {
    if (!open_) return std::nullopt;
    FileLock lock(lock_);
    if (!lock.held()) return std::nullopt;
    CloudValues now = ReadLocked();
    NoteChanges(now);
    pending_.clear(); // whoever reads everything has seen every change
    stamp_ = CurrentStamp();
    return now;
}

bool DirectoryCloudBackend::Write(const std::string& key, const CloudValue& value) {
    if (!open_) return false;
    FileLock lock(lock_);
    if (!lock.held()) return false;
    CloudValues now = ReadLocked();
    // This read may be the first to see another process's values. They are noted before our own is
    // added, so PollChanges still reports them and not this write. Merging into the fresh values
    // also keeps the other process's keys in the file.
    NoteChanges(now);
    now[key] = value;
    std::string text = Encode(now);
    try {
        DataFile::WriteAtomically(file_, std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const std::exception&) {
        return false;
    }
    known_ = now;
    // Our value has just replaced any foreign one noted for this key, so reporting that one would
    // bring back an outdated value.
    pending_.erase(key);
    stamp_ = CurrentStamp();
    return true;
}

CloudValues DirectoryCloudBackend::PollChanges() {
    if (!open_) return {};
    // Checked without the lock to keep frequent polling cheap. If the lock cannot be had, stamp_
    // stays old and the next poll tries again.
    if (CurrentStamp() != stamp_) {
        FileLock lock(lock_);
        if (lock.held()) {
            NoteChanges(ReadLocked());
            stamp_ = CurrentStamp();
        }
    }
    CloudValues changes;
    changes.swap(pending_);
    return changes;
}
