/*
 * Turns UTF-8 text into glyph quads, caret positions and measurements. Layout decodes the text
 * into one flat array of characters with colours and advances, taking colour tags out, then cuts
 * that array into lines and last places the lines in the box. The order matters: breaking needs
 * the advances, and alignment needs the finished line widths and total height. The size search
 * repeats the whole layout, glyph requests to the shared atlas included, for each size it tries.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Utf8.h"

namespace {
// The glyph stays null and the advance 0 for line breaks, control characters and characters no
// face has, so they take no room but still get a caret.
struct Char {
    char32_t cp;
    Color color;
    bool tagged;
    const GlyphAtlas::Glyph* glyph;
    float advance;
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation and small kana that must not start a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view closing =
        U"、。，．！？：；）」』】〉》〕］｝〙〗ー々ゝゞヽヾ・ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵ"
        U"ヶ…‼⁇,.!?:;)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

// Punctuation that must not end a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view opening = U"「『（【〈《〔［｛〘〖([{";
    return opening.find(c) != std::u32string_view::npos;
}

// A katakana word ("アップグレード") is kept whole like a word of Latin letters.
bool IsKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

// Whether a line may end between two characters: after a space, a hyphen or a slash, and on either side of a
// Chinese or Japanese character, but never before closing punctuation or small kana, never after an opening
// bracket and never inside a katakana word.
bool BreakAllowedBetween(char32_t before, char32_t after) {
    // The prohibitions come first so that they win over the permissions below: a space followed by
    // "!" gives no break.
    if (IsClosing(after) || IsOpening(before)) return false;
    if (IsKatakana(before) && IsKatakana(after)) return false;
    if ((IsSpace(before) && before != 0xA0) || before == '-' || before == '/') return true;
    return IsIdeographic(before) || IsIdeographic(after);
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200B || c == 0xFEFF;
}

// Reads a colour tag at position i; returns the index after it, or i when there is none.
size_t ReadTag(const std::u32string& text, size_t i, std::vector<Color>& colors) {
    size_t close = text.find(U'>', i);
    // A closing bracket more than 24 places on does not end a tag, so an ordinary less-than sign
    // stays text; a quoted colour of eight hex digits needs 18.
    if (close == std::u32string::npos || close - i > 24) return i;
    std::string tag = Utf8::Encode(std::u32string_view(text).substr(i + 1, close - i - 1));
    if (tag == "/color") {
        // The first entry is the base colour and must stay, as Layout reads colors.back(); a
        // closing tag with nothing open is shown as text.
        if (colors.size() <= 1) return i;
        colors.pop_back();
        return close + 1;
    }
    if (tag.rfind("color=", 0) != 0) return i;
    std::string value = tag.substr(6);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    auto color = Color::FromHex(value);
    if (!color) return i;
    colors.push_back(*color);
    return close + 1;
}
} // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings) {
    TextLayoutResult result;
    const Font& font = settings.font ? *settings.font : Font::Default();
    int px = std::max(1, settings.pixelSize);
    GlyphAtlas& atlas = GlyphAtlas::Shared();

    std::u32string source = Utf8::Decode(text);
    std::vector<Char> chars;
    chars.reserve(source.size());
    std::vector<Color> colors{settings.color};
    for (size_t i = 0; i < source.size(); ++i) {
        char32_t cp = source[i];
        if (cp == '<' && settings.richText) {
            size_t next = ReadTag(source, i, colors);
            if (next != i) {
                i = next - 1;
                continue;
            }
        }
        // Dropped without a caret, so a CR LF pair counts as one line break.
        if (cp == '\r') continue;
        Char c{cp, colors.back(), colors.size() > 1, nullptr, 0};
        if (cp == '\n' || (IsControl(cp) && cp != '\t')) {
            chars.push_back(c);
            continue;
        }
        char32_t shown = cp == '\t' ? U' ' : cp;
        const FontFace* face = font.FaceFor(shown);
        if (!face) {
            result.missing.push_back(cp);
            chars.push_back(c);
            continue;
        }
        // The pointer is kept while later characters call Get, so the atlas must not move its
        // glyphs during a layout.
        c.glyph = &atlas.Get(*face, face->GlyphIndex(shown), px);
        c.advance = c.glyph->advance * (cp == '\t' ? 4.0f : 1.0f);
        chars.push_back(c);
    }

    // Greedy line breaking: at the last break opportunity that fits, else inside the word (reported, so that
    // labels can shrink instead).
    struct Line {
        // Half-open range; a newline belongs to the line it ends, so the lines cover the array
        // without gaps.
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    // Trailing spaces are left out, so they do not push centred or right-aligned lines aside.
    auto widthOf = [&](size_t begin, size_t end) {
        while (end > begin && (IsSpace(chars[end - 1].cp) || chars[end - 1].cp == '\n'))
            --end;
        float w = 0;
        for (size_t k = begin; k < end; ++k)
            w += chars[k].advance;
        return w;
    };
    size_t lineStart = 0;
    long lastBreak = -1; // a line may end after this index
    float x = 0;
    float limit = settings.box.x + 0.5f;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == '\n') {
            lines.push_back({lineStart, i + 1, widthOf(lineStart, i)});
            lineStart = i + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        if (i > lineStart && BreakAllowedBetween(chars[i - 1].cp, c.cp)) lastBreak = static_cast<long>(i) - 1;
        // Spaces may hang past the edge, and a line's first character is placed even when it is
        // too wide. With 10-pixel characters and a 50-pixel box, "aaa bbbb" overflows at the
        // second b (50 + 10 > 50.5): the line ends after the space with width 30, and the first b
        // moves down, so x restarts at 10.
        if (settings.wrap && x + c.advance > limit && i > lineStart && !IsSpace(c.cp)) {
            if (lastBreak >= static_cast<long>(lineStart)) {
                size_t end = static_cast<size_t>(lastBreak) + 1;
                lines.push_back({lineStart, end, widthOf(lineStart, end)});
                lineStart = end;
            } else {
                lines.push_back({lineStart, i, widthOf(lineStart, i)});
                lineStart = i;
                result.brokeWord = true;
            }
            x = 0;
            for (size_t k = lineStart; k < i; ++k)
                x += chars[k].advance;
            // No break is lost among the characters carried over, since lastBreak was the latest
            // one.
            lastBreak = -1;
        }
        x += c.advance;
    }
    // Added even when empty, so empty text has one line and a final newline opens another.
    lines.push_back({lineStart, chars.size(), widthOf(lineStart, chars.size())});

    FontFace::Metrics metrics = font.primary().MetricsAt(px);
    result.lineHeight = std::round(metrics.lineHeight * settings.lineSpacing);
    result.ascender = metrics.ascender;
    result.lineCount = static_cast<int>(lines.size());
    for (const Line& line : lines)
        result.width = std::max(result.width, line.width);
    result.height = (result.lineCount - 1) * result.lineHeight + metrics.ascender - metrics.descender;

    // Y runs upwards. With a box 100 high and a text of 40, top is 100, 70 or 40 for upper, middle
    // and lower; a taller text in the middle sticks out evenly at both ends.
    float top = settings.box.y - (settings.box.y - result.height) * VerticalFraction(settings.alignment);
    float hFraction = HorizontalFraction(settings.alignment);
    result.carets.reserve(chars.size() + 1);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float baseline = std::round(top - metrics.ascender - static_cast<float>(l) * result.lineHeight);
        // Hidden lines lose only their quads: they keep their carets and still count in the height
        // and in fits. The first line is never hidden.
        bool hidden = settings.truncate && baseline + metrics.descender < -0.5f && l > 0;
        float pen = std::round((settings.box.x - line.width) * hFraction);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            result.carets.push_back({pen, baseline, static_cast<int>(l)});
            if (c.glyph && c.glyph->page && !hidden && !IsSpace(c.cp)) {
                // Only the drawn position is rounded; pen keeps its fractions so that errors do
                // not add up. Advances of 7.4 from 0 put glyph origins at 0, 7 and 15.
                glm::vec2 min(std::round(pen) + c.glyph->bearingX,
                              baseline + c.glyph->bearingY - c.glyph->height);
                result.quads.push_back({min, min + glm::vec2(c.glyph->width, c.glyph->height), c.glyph->uvMin,
                                        c.glyph->uvMax, c.glyph->page, c.color, c.tagged});
            }
            pen += c.advance;
        }
        if (l + 1 == lines.size()) result.carets.push_back({pen, baseline, static_cast<int>(l)});
    }
    float fitHeight = settings.box.y + 0.5f;
    result.fits = result.height <= fitHeight && !result.brokeWord && (settings.wrap || result.width <= limit);
    return result;
}

int TextLayout::BestFitSize(std::string_view text, TextSettings settings, int minSize, int maxSize) {
    return LargestSize(text, settings, minSize, maxSize, [](const TextLayoutResult& r) { return r.fits; });
}

int TextLayout::LargestSize(std::string_view text, TextSettings settings, int minSize, int maxSize,
                            bool (*good)(const TextLayoutResult&)) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    // Bisection: between 10 and 40, with 27 the largest good size, it tries 25, 33, 29, 27 and 28
    // and returns 27.
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        settings.pixelSize = mid;
        if (good(Layout(text, settings))) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}
