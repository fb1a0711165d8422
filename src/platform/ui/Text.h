#pragma once
#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextAnchor.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

// A label. Glyphs are rendered at the canvas's pixel size, so text stays crisp at any window size. Lines
// wrap at the rectangle's width (or run on), break at "\n", and may shrink to fit long translations;
// <color=#rrggbb>...</color> colours part of the text.
class Text : public Graphic {
public:
    // What happens to lines wider than the rectangle.
    enum class HorizontalOverflow { Wrap, Overflow };
    // What happens to lines below the rectangle.
    enum class VerticalOverflow { Truncate, Overflow };

    // The shown text (UTF-8).
    const std::string& text() const { return text_; }
    // Shows another text.
    void SetText(std::string text) { text_ = std::move(text); }
    // Font size in interface units.
    int fontSize() const { return fontSize_; }
    // Sets the font size; must be positive.
    void SetFontSize(int size);
    // Weight of the game's font.
    FontStyle fontStyle() const { return fontStyle_; }
    // Sets the weight.
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    // Uses another font chain instead of the game's font (nullptr: the game's font).
    void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }
    // Where the text sits in its rectangle.
    TextAnchor alignment() const { return alignment_; }
    // Sets where the text sits.
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    // What happens to lines wider than the rectangle.
    HorizontalOverflow horizontalOverflow() const { return horizontal_; }
    // Sets what happens to lines wider than the rectangle.
    void SetHorizontalOverflow(HorizontalOverflow mode) { horizontal_ = mode; }
    // What happens to lines below the rectangle.
    VerticalOverflow verticalOverflow() const { return vertical_; }
    // Sets what happens to lines below the rectangle.
    void SetVerticalOverflow(VerticalOverflow mode) { vertical_ = mode; }
    // Factor on the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    // Sets the factor on the line height.
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Whether colour tags are read (otherwise shown as typed).
    bool supportRichText() const { return richText_; }
    // Reads colour tags, or shows them as typed.
    void SetSupportRichText(bool value) { richText_ = value; }
    // Whether the font shrinks, down to the minimum size, until the text fits its rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    // Shrinks the text to fit (between min and max size), or not.
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
    // Smallest size shrinking goes to.
    int resizeTextMinSize() const { return minSize_; }
    // Sets the smallest size shrinking goes to.
    void SetResizeTextMinSize(int size) { minSize_ = size; }
    // Largest size shrinking starts from.
    int resizeTextMaxSize() const { return maxSize_; }
    // Sets the largest size shrinking starts from.
    void SetResizeTextMaxSize(int size) { maxSize_ = size; }

    // The font size the text is drawn at (smaller than fontSize when it was shrunk to fit), in units.
    float shownFontSize();
    // Characters of the text that no face of the font has.
    std::u32string missingCharacters();
    // The text laid out in its rectangle, in pixels of the screen (for carets and measurements).
    const TextLayoutResult& layout();
    // Interface units per pixel of the layout (1 / the canvas scale factor).
    float unitsPerPixel();

    void PopulateQuads(std::vector<UiQuad>& out) override;
    float preferredWidth() override;
    float preferredHeight() override;

private:
    struct Key {
        std::string text;
        int pixelSize;
        glm::vec2 box;
        TextSettings settings;
        bool bestFit;
        int minSize, maxSize;
        const Font* font;
        bool Same(const Key& other) const;
    };
    TextSettings Settings(float scale) const;
    const Font& ChosenFont() const;
    float CanvasScale() const;

    std::string text_;
    int fontSize_ = 40;
    FontStyle fontStyle_ = FontStyle::Normal;
    std::shared_ptr<const Font> font_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_ = VerticalOverflow::Overflow;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    bool cached_ = false;
    Key key_;
    TextLayoutResult layout_;
    int shownPixelSize_ = 0;
};
