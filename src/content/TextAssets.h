#pragma once
// Where the game's text assets (the localization and upgrade tables) are found, and their loading.

#include <filesystem>
#include <string>

// The shipped text assets.
class TextAssets {
public:
    // The assets directory: $SOYROAD_ASSETS when set, else the source tree's assets/ folder.
    static std::filesystem::path Directory();
    // The whole text of the asset `name` (e.g. "localization.xml"); throws naming the file when it is
    // missing.
    static std::string Load(const std::string& name);
};
