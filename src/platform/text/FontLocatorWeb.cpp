// The browser build's fonts: the same families as the desktop's, packaged with the page in /fonts and cut to
// the characters the game's texts use (scripts/web/pack-fonts.sh).
#ifdef __EMSCRIPTEN__
#include "platform/text/FontLocator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {
struct PackagedFont {
    const char* family;
    const char* regular;
    const char* bold;
};
constexpr PackagedFont kFonts[] = {
    {"comfortaa", "/fonts/Comfortaa-Regular.ttf", "/fonts/Comfortaa-Bold.ttf"},
    {"dejavu sans", "/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"},
    {"wenquanyi micro hei", "/fonts/wqy-microhei.ttf", "/fonts/wqy-microhei.ttf"},
    {"forkawesome", "/fonts/forkawesome.ttf", "/fonts/forkawesome.ttf"},
};
} // namespace

std::optional<FontLocator::Location> FontLocator::Find(const std::string& family, bool bold) {
    std::string name = family;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const PackagedFont& font : kFonts) {
        if (name != font.family) continue;
        std::string path = bold ? font.bold : font.regular;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return std::nullopt;
        return Location{path, 0};
    }
    return std::nullopt;
}
#endif
