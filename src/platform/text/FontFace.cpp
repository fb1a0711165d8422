/*
 * Wraps one FreeType face: opening, glyph lookup, line metrics and rendering to 8-bit coverage.
 * The face has one current pixel size and one glyph slot, shared by its callers, so MetricsAt and
 * Render set the size first and Render copies the pixels out before the slot is reused.
 */
#include "platform/text/FontFace.h"

#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
FT_Library Library() {
    // Kept for the life of the process: faces held by statics are closed after every other static is gone.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not be initialised");
        return lib;
    }();
    return library;
}
} // namespace

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int faceIndex) {
    // The constructor is private, which make_shared could not reach.
    std::shared_ptr<FontFace> face(new FontFace());
    face->path_ = path;
    if (FT_New_Face(Library(), path.c_str(), faceIndex, &face->face_) != 0)
        throw std::runtime_error("FontFace: cannot open font file \"" + path + "\"");
    FT_Select_Charmap(face->face_, FT_ENCODING_UNICODE);
    return face;
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
}

std::string FontFace::familyName() const {
    return face_->family_name ? face_->family_name : "";
}

uint32_t FontFace::GlyphIndex(char32_t codepoint) const {
    return FT_Get_Char_Index(face_, codepoint);
}

void FontFace::SetSize(int pixelSize) const {
    // size_ mirrors the size set in FreeType and starts at 0, so repeated requests for one size
    // cost nothing.
    if (pixelSize == size_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    size_ = pixelSize;
}

FontFace::Metrics FontFace::MetricsAt(int pixelSize) const {
    SetSize(pixelSize);
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType gives these in 1/64 pixel: 1184 becomes 18.5.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

FontFace::Bitmap FontFace::Render(uint32_t glyphIndex, int pixelSize) const {
    SetSize(pixelSize);
    Bitmap out;
    // A glyph that fails to load or render comes back as an empty bitmap with no advance.
    if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_GlyphSlot slot = face_->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.width = static_cast<int>(slot->bitmap.width);
    out.height = static_cast<int>(slot->bitmap.rows);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // pitch is the distance in bytes between rows and can exceed the width, so rows are copied
        // singly into the tightly packed coverage.
        const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + static_cast<size_t>(row) * out.width);
    }
    return out;
}
