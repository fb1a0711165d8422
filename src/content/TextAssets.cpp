/*
 * Finds the assets directory and reads whole files from it; Load asks for the directory on each
 * call, so nothing is cached.
 */
#include "content/TextAssets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/BuildInfo.h"

std::filesystem::path TextAssets::Directory() {
    // An empty variable counts as unset and falls through to the source tree.
    if (const char* assets = std::getenv("SOYROAD_ASSETS"); assets && *assets) {
        return assets;
    }
    return std::filesystem::path(BuildInfo::sourceDir) / "assets";
}

std::string TextAssets::Load(const std::string& name) {
    std::filesystem::path path = Directory() / name;
    // Binary mode keeps the bytes, line endings included, exactly as stored.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("TextAssets: cannot open " + path.string());
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
