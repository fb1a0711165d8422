#include "platform/text/WorldTextShaper.h"

#include "platform/render/TextMesh.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

namespace {
// The text anchor whose row comes from the block's anchor and whose column from the lines' alignment.
TextAnchor LayoutAlignment(TextAnchor anchor, TextAlignment alignment) {
    int row = static_cast<int>(anchor) / 3;
    return static_cast<TextAnchor>(row * 3 + static_cast<int>(alignment));
}

float AlignmentFraction(TextAlignment alignment) {
    return static_cast<int>(alignment) * 0.5f;
}
} // namespace

void WorldTextShaper::Shape(const TextMesh& text, std::vector<GlyphQuad>& out) {
    // Laid out in a box of no size, lines line up about x = 0 and the block hangs from y = 0 by its anchor's
    // row; the block is then moved sideways so that its anchor's column sits at x = 0.
    TextSettings settings;
    settings.font = &Font::Default();
    settings.pixelSize = kPixelSize;
    settings.alignment = LayoutAlignment(text.anchor(), text.alignment());
    settings.wrap = false;
    settings.color = Color::white;
    TextLayoutResult layout = TextLayout::Layout(text.text(), settings);
    float shift = layout.width * (AlignmentFraction(text.alignment()) - HorizontalFraction(text.anchor()));
    float scale = static_cast<float>(text.fontSize()) * text.characterSize() / 10.0f / kPixelSize;
    Color tint = text.color();
    for (const auto& q : layout.quads) {
        Color color = q.tagged ? Color{q.color.r, q.color.g, q.color.b, q.color.a * tint.a} : tint;
        glm::vec2 offset(shift, 0.0f);
        out.push_back({(q.min + offset) * scale, (q.max + offset) * scale,
                       glm::vec4(q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y), color, q.texture});
    }
}
