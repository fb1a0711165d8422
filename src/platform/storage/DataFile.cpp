#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/storage/DurableWrites.h"

namespace {

// What sets a temporary file's name apart: the file it stands for, this mark, 16 hex digits.
constexpr const char* kTemporaryMark = ".tmp-";

// Reads errno, so it has to be called before any other call can change it.
std::runtime_error Failure(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

// Closes a file descriptor when it leaves scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

bool DataFile::RenameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) throw Failure("cannot move aside", from);
#endif
    // A file system without a rename that refuses to replace (a page's): look first.
    std::error_code error;
    if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found)
        return false;
    if (::rename(from.c_str(), to.c_str()) != 0) throw Failure("cannot move aside", from);
    return true;
}

void DataFile::SyncDirectory(const std::filesystem::path& directory) {
    Descriptor dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) {
        ::fsync(dir.fd);
    }
}

bool DataFile::Exists(const std::filesystem::path& path) {
    // The error code overload reports a failed lookup as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::uint8_t> DataFile::ReadAll(const std::filesystem::path& path, std::size_t maxBytes) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        throw Failure("cannot open", path);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[8192];
    while (true) {
        ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Failure("cannot read", path);
        }
        if (got == 0) {
            break;
        }
        // Checked before the chunk is added, so the vector never grows past the limit. With a
        // limit of 10000, chunks of 8192 and 1808 bytes fit exactly; one byte more throws.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            throw std::runtime_error("file " + path.string() + " is larger than " + std::to_string(maxBytes) +
                                     " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

void DataFile::WriteAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = WriteTemporary(path, bytes);
    try {
        Replace(temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

std::filesystem::path DataFile::WriteTemporary(const std::filesystem::path& path,
                                               const std::vector<std::uint8_t>& bytes) {
    // Drawn afresh in every process: a forked child must not draw the names its parent drew.
    static std::mt19937_64 names;
    static pid_t drawnFor = 0;
    if (drawnFor != ::getpid()) {
        drawnFor = ::getpid();
        names.seed(std::random_device{}() ^ (static_cast<std::uint64_t>(drawnFor) << 32));
    }
    // A name of its own for every file: a link or file planted at a guessable name is never opened, and
    // O_EXCL refuses whatever sits at the chosen one (then another name is drawn).
    Descriptor file;
    std::filesystem::path temporary;
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%s%016llx", kTemporaryMark,
                      static_cast<unsigned long long>(names()));
        temporary = path;
        temporary += suffix;
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file.fd < 0 && errno != EEXIST) break;
    }
    if (file.fd < 0) {
        throw Failure("cannot create", temporary);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t put = ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            auto failure = Failure("cannot write", temporary);
            ::unlink(temporary.c_str());
            throw failure;
        }
        written += static_cast<std::size_t>(put);
    }
    if (::fsync(file.fd) != 0) {
        auto failure = Failure("cannot flush", temporary);
        ::unlink(temporary.c_str());
        throw failure;
    }
    DurableWrites::Count("file " + temporary.filename().string());
    return temporary;
}

void DataFile::Replace(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        throw Failure("cannot replace", path);
    }
    DurableWrites::Count("rename " + path.filename().string());
    // The rename itself lives in the directory; flush that too so the new file survives a power cut.
    SyncDirectory(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

bool DataFile::IsTemporaryName(const std::string& name) {
    std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    std::string digits = name.substr(mark + std::strlen(kTemporaryMark));
    return digits.size() == 16 && std::all_of(digits.begin(), digits.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

std::filesystem::path DataFile::MoveAside(const std::filesystem::path& path, const char* suffix) {
    for (int copy = 0; copy < kMaxAsideCopies; ++copy) {
        std::filesystem::path aside = path;
        aside += suffix;
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + std::to_string(copy).
        if (copy > 0) {
            aside += ".";
            aside += std::to_string(copy);
        }
        if (RenameUnlessTaken(path, aside)) return aside;
    }
    errno = EEXIST;
    throw Failure("cannot move aside (every name for a copy is taken)", path);
}
