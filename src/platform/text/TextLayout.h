#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/text/TextAnchor.h"

class Font;
class Texture2D;

// How a text is laid out: font, pixel size, box and alignment.
struct TextSettings {
    const Font* font = nullptr; // nullptr: the game's font
    int pixelSize = 32;
    float lineSpacing = 1; // factor on the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the box's width
    bool truncate = false; // drop lines that do not fit in the box's height
    bool richText = true;  // read <color=#rrggbb>...</color>
    glm::vec2 box{0.0f};   // width and height in pixels
    Color color = Color::white;
};

// A laid-out text in pixels, in the box's space (origin at its bottom-left corner, y up).
struct TextLayoutResult {
    // One glyph's quad.
    struct Quad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
        const Texture2D* texture;
        Color color;
        bool tagged; // coloured by a tag rather than by the settings' colour
    };
    // Where a caret before a character stands.
    struct Caret {
        float x;
        float baseline;
        int line;
    };
    std::vector<Quad> quads;
    std::vector<Caret> carets; // one per shown character (tags removed) and one after the last
    int lineCount = 0;
    float width = 0;      // widest line
    float height = 0;     // from the first line's ascender to the last line's descender
    float lineHeight = 0; // baseline to baseline, line spacing included
    float ascender = 0;
    std::u32string missing; // characters that no face of the font has
    bool brokeWord = false; // a word had to be split to fit the width
    bool fits = true;       // everything fits in the box without splitting a word
};

// Lays out texts left to right with per-character font fallback, line breaks at spaces and between Chinese
// and Japanese characters (katakana words kept whole; no line starts with closing punctuation or small kana,
// none ends with an opening bracket), explicit line breaks, nine-way alignment and colour tags.
class TextLayout {
public:
    // Lays out a UTF-8 text.
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings);
    // The largest pixel size in [minSize, maxSize] at which the text fits its box (minSize when none does).
    static int BestFitSize(std::string_view text, TextSettings settings, int minSize, int maxSize);
    // The largest pixel size in [minSize, maxSize] whose layout passes `good` (minSize when none does);
    // `good` must hold for every size below one it holds for.
    static int LargestSize(std::string_view text, TextSettings settings, int minSize, int maxSize,
                           bool (*good)(const TextLayoutResult&));
};
