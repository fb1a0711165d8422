#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/EffectRenderer.h"
#include "platform/render/TextShaper.h"
#include "platform/text/TextAnchor.h"

// How the lines of a text block line up with each other.
enum class TextAlignment { Left, Center, Right };

// Text in the world, in the object's x-y plane (the drift score above the car). Its letters come from the
// font system that the interface layer sets with SetShaper; without one it draws nothing.
class TextMesh : public EffectRenderer {
public:
    // The text shown ("\n" breaks lines).
    const std::string& text() const { return text_; }
    // Sets the text.
    void SetText(std::string text);
    // Colour of the letters.
    const Color& color() const { return color_; }
    // Sets the colour of the letters.
    void SetColor(const Color& color);
    // Font size in points; the letters' height in world units is fontSize x characterSize / 10.
    int fontSize() const { return fontSize_; }
    // Sets the font size (at least 1).
    void SetFontSize(int size);
    // World units per font unit.
    float characterSize() const { return characterSize_; }
    // Sets the world units per font unit (positive).
    void SetCharacterSize(float size);
    // Which point of the block sits at the object's position.
    TextAnchor anchor() const { return anchor_; }
    // Sets the anchor.
    void SetAnchor(TextAnchor anchor);
    // How lines line up.
    TextAlignment alignment() const { return alignment_; }
    // Sets how lines line up.
    void SetAlignment(TextAlignment alignment);
    // Grows with every change of what the letters look like.
    uint64_t version() const { return version_; }

    // Sets the font system that lays out 3D text (nullptr: no text is drawn).
    static void SetShaper(std::shared_ptr<TextShaper> shaper);
    // The font system, or nullptr.
    static TextShaper* shaper();

    Bounds bounds() const override;
    void BuildGeometry(EffectGeometry& out, const EffectView& view) const override;
    // The glyph page of the first letter (a text on several pages switches pages as it is built).
    const Texture2D* texture() const override;

private:
    const std::vector<GlyphQuad>& Glyphs() const;
    std::string text_;
    Color color_ = Color::white;
    int fontSize_ = 13;
    float characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    uint64_t version_ = 1;
    mutable std::vector<GlyphQuad> glyphs_;
    mutable uint64_t shapedVersion_ = 0;
    mutable const TextShaper* shapedWith_ = nullptr;
};
