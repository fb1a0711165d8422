#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

// One font file opened with FreeType: which characters it has, its line metrics and its glyph bitmaps at a
// pixel size.
class FontFace {
public:
    // Line metrics at a pixel size, in pixels.
    struct Metrics {
        float ascender;   // baseline to the top of the tallest letters
        float descender;  // baseline to the bottom of descenders (negative)
        float lineHeight; // baseline to baseline
    };
    // A rendered glyph: coverage rows from the top, and where it sits relative to the pen.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int bearingX = 0; // pen to the left edge
        int bearingY = 0; // baseline to the top edge
        float advance = 0;
        std::vector<uint8_t> coverage; // width * height bytes, top row first
    };

    // Opens a face of a font file; a file that cannot be read throws std::runtime_error naming it.
    static std::shared_ptr<FontFace> Load(const std::string& path, int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The file the face was read from.
    const std::string& path() const { return path_; }
    // The family name stored in the font.
    std::string familyName() const;
    // The glyph of a character, 0 when the face lacks it.
    uint32_t GlyphIndex(char32_t codepoint) const;
    // Whether the face has a glyph for the character.
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
    // Line metrics at a pixel size.
    Metrics MetricsAt(int pixelSize) const;
    // Renders a glyph at a pixel size (anti-aliased coverage).
    Bitmap Render(uint32_t glyphIndex, int pixelSize) const;

private:
    FontFace() = default;
    void SetSize(int pixelSize) const;
    std::string path_;
    FT_FaceRec_* face_ = nullptr;
    mutable int size_ = 0;
};
