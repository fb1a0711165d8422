#pragma once
// A fresh directory for one test, removed with everything in it when the test ends.

#include <filesystem>

// Creates a unique directory under the system's temporary directory.
class TempDirectory {
public:
    // Creates the directory.
    TempDirectory();
    // Removes the directory and its contents.
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // The directory's path.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
