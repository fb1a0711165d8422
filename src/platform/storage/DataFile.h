#pragma once
// Whole-file access for the progress files in the data directory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// Reads, replaces and sets aside whole files; a replaced file is never seen half-written.
class DataFile {
public:
    // Whether a regular file exists at `path`.
    static bool Exists(const std::filesystem::path& path);
    // The whole file; throws std::runtime_error when it cannot be read or is larger than `maxBytes`.
    static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path, std::size_t maxBytes);
    // Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over `path`;
    // throws std::runtime_error (leaving the old file untouched) when any step fails.
    static void WriteAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
    // Writes `bytes` to a new file beside `path` with a name of its own (`path` + ".tmp-" + 16 hex digits),
    // created exclusively: never through a link, never over anything already there. The file is flushed to
    // the disk. Returns its path; throws std::runtime_error (leaving nothing behind) when any step fails.
    static std::filesystem::path WriteTemporary(const std::filesystem::path& path,
                                                const std::vector<std::uint8_t>& bytes);
    // Renames the temporary file `temporary` over `path` and flushes the directory; throws
    // std::runtime_error when the rename fails (the temporary file is then left where it is).
    static void Replace(const std::filesystem::path& temporary, const std::filesystem::path& path);
    // Renames `from` to `to` unless something is called `to` already; returns whether it did. Throws
    // std::runtime_error when the rename fails otherwise.
    static bool RenameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to);
    // Flushes a directory's entries (a rename or a new file in it) to the disk.
    static void SyncDirectory(const std::filesystem::path& directory);
    // Whether `name` (a file name without directory) is one WriteTemporary makes.
    static bool IsTemporaryName(const std::string& name);
    // Renames `path` to `path` + `suffix`, or, when earlier copies hold that name, to the first free one of
    // `path` + `suffix` + ".1", ".2", ...: a copy set aside before is never replaced. Returns the new path;
    // throws std::runtime_error when the file cannot be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, const char* suffix);
    // Most copies of one file that MoveAside keeps side by side.
    static constexpr int kMaxAsideCopies = 1000;
};
