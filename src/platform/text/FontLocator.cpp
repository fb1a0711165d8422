// The desktop finds the installed fonts through fontconfig; the browser build has its own table of the
// packaged fonts (FontLocatorWeb.cpp).
#ifndef __EMSCRIPTEN__
#include "platform/text/FontLocator.h"

#include <algorithm>
#include <cctype>

#include <fontconfig/fontconfig.h>

namespace {
// Resolves a family name and weight to a font file and face index. Fontconfig ranks the installed
// fonts by closeness to the request, and the search takes the first that bears the requested name
// and has an accepted file extension. Name and extension checks share one comparison that ignores
// ASCII case.
bool SameName(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// Judges by the text after the last dot, so "Sans.TTF" passes while "font.pcf.gz" yields "gz" and
// fails.
bool IsOutlineFile(const std::string& path) {
    auto dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    return SameName(ext, "ttf") || SameName(ext, "otf") || SameName(ext, "ttc");
}

// Loaded once, on first use; a failed load is kept too, so every later search then finds nothing.
FcConfig* Config() {
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}
} // namespace

std::optional<FontLocator::Location> FontLocator::Find(const std::string& family, bool bold) {
    FcConfig* config = Config();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Sorted rather than matched once, because the best match may be a substitute of another
    // family.
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::optional<Location> found;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcPattern* font = set->fonts[i];
        bool named = false;
        FcChar8* name = nullptr;
        // A font can list several family names, such as localized ones; any of them may match.
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n)
            named = named || SameName(reinterpret_cast<const char*>(name), family);
        FcChar8* file = nullptr;
        if (!named || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        // Copied because the string belongs to the pattern, which is released with the set below.
        std::string path = reinterpret_cast<const char*>(file);
        if (!IsOutlineFile(path)) continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        found = Location{path, index};
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return found;
}
#endif
