/*
 * Takes the lock once, in the constructor, without waiting; a valid descriptor afterwards means
 * the folder is held, and closing it in the destructor releases the lock.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::filesystem::path path = folder / kFileName;
    // Never through a planted link; the file's content is never read or written, only its lock.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK is how a non-blocking flock reports another holder.
        taken_ = errno == EWOULDBLOCK;
        error_ = taken_ ? "another game is running on " + folder.string()
                        : "cannot lock " + path.string() + ": " + std::strerror(errno);
        ::close(fd_);
        // Makes held() false and keeps the destructor from closing the descriptor twice.
        fd_ = -1;
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
