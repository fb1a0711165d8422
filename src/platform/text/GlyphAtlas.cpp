/*
 * Renders glyphs on demand and packs them into square coverage pages, shelf by shelf. Get looks up
 * face, glyph and size; on a miss it renders the glyph, has Place find a spot on the last page,
 * writes the pixels there and caches the result. The key holds the face's address, so a face must
 * stay alive while its entries are in use.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {
constexpr int kPadding = 1;
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.face);
    h ^= std::hash<uint64_t>()((static_cast<uint64_t>(k.glyph) << 16) ^ static_cast<uint64_t>(k.size)) +
         0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    // Padding is needed on both sides, so a glyph may measure at most 1022 pixels each way.
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return false;
    if (pages_.empty() || shelfX_ + width + kPadding > kPageSize) {
        // The next shelf starts below the tallest glyph: from y 1 with a 20 pixel glyph, at y 22.
        shelfY_ += shelfHeight_;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    // Tested after the shelf change, since that may have moved shelfY_ too far down.
    if (pages_.empty() || shelfY_ + height + kPadding > kPageSize) {
        pages_.push_back(std::make_unique<Texture2D>(
            kPageSize, kPageSize, "GlyphAtlas" + std::to_string(pages_.size()), TextureFormat::Alpha8));
        shelfX_ = kPadding;
        shelfY_ = kPadding;
        shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const FontFace& face, uint32_t glyphIndex, int pixelSize) {
    Key key{&face, glyphIndex, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    FontFace::Bitmap bitmap = face.Render(glyphIndex, pixelSize);
    Glyph glyph;
    // The metrics are kept even when no page is assigned, so a space still moves the pen.
    glyph.advance = bitmap.advance;
    glyph.bearingX = bitmap.bearingX;
    glyph.bearingY = bitmap.bearingY;
    int x = 0, y = 0;
    if (bitmap.width > 0 && bitmap.height > 0 && Place(bitmap.width, bitmap.height, x, y)) {
        Texture2D& page = *pages_.back();
        // Pages keep rows bottom-up; the bitmap comes top row first.
        std::vector<uint8_t> rows(bitmap.coverage.size());
        for (int row = 0; row < bitmap.height; ++row)
            std::copy_n(bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        rows.begin() + static_cast<ptrdiff_t>(bitmap.height - 1 - row) * bitmap.width);
        page.SetPixelBlock(x, y, bitmap.width, bitmap.height, rows);
        glyph.page = &page;
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        glyph.uvMin = glm::vec2(x, y) / static_cast<float>(kPageSize);
        glyph.uvMax = glm::vec2(x + bitmap.width, y + bitmap.height) / static_cast<float>(kPageSize);
    }
    // References to unordered_map elements survive rehashing, so callers may hold on to the
    // result.
    return glyphs_.emplace(key, glyph).first->second;
}
