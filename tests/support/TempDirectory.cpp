#include "support/TempDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "soyroad-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
