/*
 * Turns a label's string and settings into textured quads, caching the layout between calls.
 * Setters only store values; layout() compares a key of the current inputs with the cached one and
 * lays the text out again when they differ. Layout works in screen pixels, at the font size times
 * the canvas scale, and PopulateQuads and the size queries convert the results back to interface
 * units.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void Text::SetFontSize(int size) {
    if (size <= 0) throw std::invalid_argument("Text: font size of \"" + name() + "\" must be positive");
    fontSize_ = size;
}

const Font& Text::ChosenFont() const {
    // The font style matters only while no font is set; a set font is used as it is.
    return font_ ? *font_ : Font::Default(fontStyle_);
}

float Text::CanvasScale() const {
    // The canvas's scale only: a pulsing scale animation stretches the glyphs instead of re-rendering them.
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

float Text::unitsPerPixel() {
    return 1.0f / CanvasScale();
}

TextSettings Text::Settings(float scale) const {
    TextSettings s;
    s.font = &ChosenFont();
    // Rounded to whole pixels and kept at 1 or more: size 40 at scale 1.33 gives 53.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = horizontal_ == HorizontalOverflow::Wrap;
    s.truncate = vertical_ == VerticalOverflow::Truncate;
    s.richText = richText_;
    s.box = rectTransform().rect().size() * scale;
    s.color = Color::white; // the graphic's colour is multiplied in when the quads are made
    return s;
}

bool Text::Key::Same(const Key& o) const {
    // Box changes under a hundredth of a pixel count as equal, so float noise does not force a new
    // layout. Colour is left out because Settings always writes white.
    return text == o.text && pixelSize == o.pixelSize &&
           glm::all(glm::lessThan(glm::abs(box - o.box), glm::vec2(0.01f))) &&
           settings.lineSpacing == o.settings.lineSpacing && settings.alignment == o.settings.alignment &&
           settings.wrap == o.settings.wrap && settings.truncate == o.settings.truncate &&
           settings.richText == o.settings.richText && bestFit == o.bestFit && minSize == o.minSize &&
           maxSize == o.maxSize && font == o.font;
}

const TextLayoutResult& Text::layout() {
    float scale = CanvasScale();
    TextSettings settings = Settings(scale);
    // Taken before any shrinking, so it holds the requested pixel size; storing the shrunk size
    // would make the next call miss the cache.
    Key key{text_, settings.pixelSize, settings.box, settings, bestFit_, minSize_, maxSize_, settings.font};
    if (cached_ && key.Same(key_)) return layout_;
    if (bestFit_) {
        // The limits are in interface units: 10 to 40 at scale 1.5 searches 15 to 60 pixels. A
        // maximum below the minimum is raised to it.
        int lo = std::max(1, static_cast<int>(std::lround(minSize_ * scale)));
        int hi = std::max(lo, static_cast<int>(std::lround(maxSize_ * scale)));
        settings.pixelSize = TextLayout::BestFitSize(text_, settings, lo, hi);
    }
    layout_ = TextLayout::Layout(text_, settings);
    if (layout_.brokeWord) {
        // A word is never split across lines: the label shrinks until its longest word fits its width, below
        // its smallest best-fit size if it must.
        settings.pixelSize = TextLayout::LargestSize(text_, settings, 1, settings.pixelSize - 1,
                                                     [](const TextLayoutResult& r) { return !r.brokeWord; });
        layout_ = TextLayout::Layout(text_, settings);
    }
    shownPixelSize_ = settings.pixelSize;
    key_ = std::move(key);
    cached_ = true;
    return layout_;
}

float Text::shownFontSize() {
    // Refreshes the shown pixel size before it is read.
    layout();
    return shownPixelSize_ / CanvasScale();
}

std::u32string Text::missingCharacters() {
    return layout().missing;
}

void Text::PopulateQuads(std::vector<UiQuad>& out) {
    const TextLayoutResult& result = layout();
    float units = unitsPerPixel();
    Rect r = rectTransform().rect();
    // Glyphs land on whole screen pixels when the label is not turned or stretched.
    glm::vec2 origin = r.min();
    glm::vec3 world = transform().TransformPoint(glm::vec3(origin, 0));
    glm::vec3 scale = transform().lossyScale();
    if (std::abs(scale.x - scale.y) < 1e-4f && scale.x > 0)
        origin += (glm::round(glm::vec2(world)) - glm::vec2(world)) / scale.x;
    Color tint = color();
    for (const auto& q : result.quads) {
        UiQuad quad;
        glm::vec2 min = origin + q.min * units, max = origin + q.max * units;
        quad.position[0] = min;
        quad.position[1] = {min.x, max.y};
        quad.position[2] = max;
        quad.position[3] = {max.x, min.y};
        quad.uv[0] = q.uvMin;
        quad.uv[1] = {q.uvMin.x, q.uvMax.y};
        quad.uv[2] = q.uvMax;
        quad.uv[3] = {q.uvMax.x, q.uvMin.y};
        // Tagged glyphs keep their own colour but take the label's alpha, so they fade along with
        // it.
        quad.color = q.tagged ? Color{q.color.r, q.color.g, q.color.b, q.color.a * tint.a} : tint;
        quad.texture = q.texture;
        out.push_back(quad);
    }
}

float Text::preferredWidth() {
    float scale = CanvasScale();
    // Measured at the set font size without wrapping or best fit, leaving the cached layout
    // untouched.
    TextSettings settings = Settings(scale);
    settings.wrap = false;
    return TextLayout::Layout(text_, settings).width / scale;
}

float Text::preferredHeight() {
    float scale = CanvasScale();
    // Uses the real layout, so the height depends on the rectangle's current width and any
    // shrinking.
    return layout().height / scale;
}
