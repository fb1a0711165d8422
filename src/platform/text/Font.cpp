/*
 * Builds an ordered chain of font faces and picks the face that draws a character. FromFamilies
 * turns family names into files through FontLocator and opens them with FontFace, Default keeps
 * one such chain per weight, and FaceFor searches a chain from the front.
 */
#include "platform/text/Font.h"

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/text/FontLocator.h"

Font::Font(std::vector<std::shared_ptr<FontFace>> faces) : faces_(std::move(faces)) {
    // primary() dereferences the front face, so an empty chain must not come into being.
    if (faces_.empty()) throw std::invalid_argument("Font: a font needs at least one face");
}

const std::vector<std::string>& Font::DefaultFamilies() {
    static const std::vector<std::string> families = {"Comfortaa", "DejaVu Sans", "WenQuanYi Micro Hei",
                                                      "forkawesome"};
    return families;
}

std::shared_ptr<Font> Font::FromFamilies(const std::vector<std::string>& families, bool bold) {
    std::vector<std::shared_ptr<FontFace>> faces;
    std::string missing;
    for (const std::string& family : families) {
        auto location = FontLocator::Find(family, bold);
        if (!location) {
            missing += (missing.empty() ? "" : ", ") + family;
            // A missing family only shortens the chain; the others keep their order.
            continue;
        }
        faces.push_back(FontFace::Load(location->path, location->faceIndex));
    }
    if (faces.empty())
        throw std::runtime_error("Font: none of the fonts " + missing +
                                 " is installed (scripts/setup.sh installs them)");
    if (!missing.empty()) Debug::LogError("Font: not installed: " + missing + "; texts may miss characters");
    return std::make_shared<Font>(std::move(faces));
}

const Font& Font::Default(FontStyle style) {
    static std::shared_ptr<Font> normal;
    static std::shared_ptr<Font> bold;
    auto& slot = style == FontStyle::Bold ? bold : normal;
    // If FromFamilies throws, the slot stays null and the next call tries again.
    if (!slot) slot = FromFamilies(DefaultFamilies(), style == FontStyle::Bold);
    return *slot;
}

const FontFace* Font::FaceFor(char32_t codepoint) const {
    for (const auto& face : faces_)
        if (face->HasGlyph(codepoint)) return face.get();
    return nullptr;
}
