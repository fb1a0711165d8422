#pragma once
#include <optional>
#include <string>

// Finds installed font files through fontconfig.
class FontLocator {
public:
    // A font file and the index of the face inside it (collections hold several).
    struct Location {
        std::string path;
        int faceIndex = 0;
    };
    // The installed TrueType or OpenType file of exactly this family (case does not matter), closest to the
    // asked weight; nothing when the family is not installed (fontconfig's stand-ins do not count).
    static std::optional<Location> Find(const std::string& family, bool bold);
};
