#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture2D.h"
#include "platform/text/FontFace.h"

// The glyphs the texts have used, rendered once per face and pixel size into coverage pages that the
// renderer samples. Pages are added as they fill; glyphs are never moved, so their places stay valid.
class GlyphAtlas {
public:
    // Where a glyph is and how it sits on the pen.
    struct Glyph {
        const Texture2D* page = nullptr; // nullptr for glyphs without pixels (spaces)
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        int width = 0;
        int height = 0;
        int bearingX = 0;
        int bearingY = 0;
        float advance = 0;
    };

    // The shared atlas.
    static GlyphAtlas& Shared();
    // Side of a page in pixels.
    static constexpr int kPageSize = 1024;

    // The glyph of a face at a pixel size, rendered into a page on first use.
    const Glyph& Get(const FontFace& face, uint32_t glyphIndex, int pixelSize);
    // The pages so far.
    const std::vector<std::unique_ptr<Texture2D>>& pages() const { return pages_; }
    // Number of glyphs rendered so far.
    size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Key {
        const FontFace* face;
        uint32_t glyph;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    bool Place(int width, int height, int& x, int& y);

    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<std::unique_ptr<Texture2D>> pages_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};
