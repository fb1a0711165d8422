#pragma once
// The claim of one game on its data folder.

#include <filesystem>
#include <string>

// Holds an exclusive lock (flock) on the lock file of a data folder for as long as it lives, so that a
// second game on the same folder can tell and leave the first one's progress alone. The lock goes with the
// process, also when it is killed.
class DataFolderLock {
public:
    // Name of the lock file inside the data folder.
    static constexpr const char* kFileName = "soyroad.lock";

    // Tries to take the lock of `folder`; see held() and error().
    explicit DataFolderLock(const std::filesystem::path& folder);
    // Gives the lock up.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Whether this process holds the folder.
    bool held() const { return fd_ >= 0; }
    // Whether another process holds it (rather than the lock file being unusable).
    bool takenByAnother() const { return taken_; }
    // Why the lock is not held; empty when it is.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool taken_ = false;
    std::string error_;
};
