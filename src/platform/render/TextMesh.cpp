/*
 * Holds the settings of a world-space text and caches the letter quads that a shared font system
 * makes from them. The setters raise version_, and Glyphs shapes again when the version or the
 * font system differs from the cached one. Bounds, texture and geometry read the quads through
 * Glyphs, so whichever is asked first after a change pays for the layout.
 */
#include "platform/render/TextMesh.h"

#include <stdexcept>

#include "platform/core/Transform.h"

namespace {
std::shared_ptr<TextShaper>& CurrentShaper() {
    static std::shared_ptr<TextShaper> shaper;
    return shaper;
}
} // namespace

void TextMesh::SetText(std::string text) {
    // An unchanged text keeps its version, so setting the same score every frame costs no new
    // layout.
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
}

void TextMesh::SetColor(const Color& color) {
    color_ = color;
    ++version_;
}

void TextMesh::SetFontSize(int size) {
    fontSize_ = size < 1 ? 1 : size;
    ++version_;
}

void TextMesh::SetCharacterSize(float size) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(size > 0))
        throw std::invalid_argument("TextMesh \"" + name() + "\": character size must be positive");
    characterSize_ = size;
    ++version_;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    anchor_ = anchor;
    ++version_;
}

void TextMesh::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    ++version_;
}

void TextMesh::SetShaper(std::shared_ptr<TextShaper> shaper) {
    CurrentShaper() = std::move(shaper);
}

TextShaper* TextMesh::shaper() {
    return CurrentShaper().get();
}

const std::vector<GlyphQuad>& TextMesh::Glyphs() const {
    TextShaper* s = shaper();
    // Forgetting the shaper here makes the next one set shape the text again, even though version_
    // has not moved.
    if (!s) {
        glyphs_.clear();
        shapedWith_ = nullptr;
        return glyphs_;
    }
    if (shapedVersion_ != version_ || shapedWith_ != s) {
        glyphs_.clear();
        if (!text_.empty()) s->Shape(*this, glyphs_);
        shapedVersion_ = version_;
        shapedWith_ = s;
    }
    return glyphs_;
}

Bounds TextMesh::bounds() const {
    const auto& glyphs = Glyphs();
    const glm::mat4& m = transform().localToWorldMatrix();
    // Without letters there are no corners to start the minimum and maximum from, so the box is a
    // point at the object.
    if (glyphs.empty()) return {transform().position(), glm::vec3(0.0f)};
    glm::vec2 lo = glyphs.front().min, hi = glyphs.front().max;
    for (const auto& g : glyphs) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    return Bounds::FromMinMax(glm::vec3(lo, 0), glm::vec3(hi, 0)).Transformed(m);
}

void TextMesh::BuildGeometry(EffectGeometry& out, const EffectView&) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    const Texture2D* page = texture();
    for (const GlyphQuad& g : Glyphs()) {
        // The page starts as the first letter's, so SetTexture is called just where a letter's
        // page differs from the one before it.
        if (g.texture != page) {
            page = g.texture;
            out.SetTexture(page);
        }
        auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
        glm::vec3 corners[4] = {at(g.min.x, g.min.y), at(g.max.x, g.min.y), at(g.max.x, g.max.y),
                                at(g.min.x, g.max.y)};
        out.AddQuad(corners, g.color, g.uv);
    }
}

const Texture2D* TextMesh::texture() const {
    const auto& glyphs = Glyphs();
    return glyphs.empty() ? nullptr : glyphs.front().texture;
}
