/*
 * Collects effect vertices and indices in growing arrays shared by all writers, with texture
 * changes recorded as positions in the index array.
 */
#include "platform/render/EffectGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

uint32_t EffectGeometry::AddVertex(const glm::vec3& position, const Color& color, const glm::vec2& uv) {
    vertices_.push_back({position, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}, uv});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void EffectGeometry::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void EffectGeometry::AddQuad(const glm::vec3 (&corners)[4], const Color& color, const glm::vec4& uv) {
    uint32_t a = AddVertex(corners[0], color, {uv.x, uv.y});
    uint32_t b = AddVertex(corners[1], color, {uv.z, uv.y});
    uint32_t c = AddVertex(corners[2], color, {uv.z, uv.w});
    uint32_t d = AddVertex(corners[3], color, {uv.x, uv.w});
    // Both triangles share the lower-left to upper-right diagonal and wind clockwise.
    AddTriangle(a, d, c);
    AddTriangle(a, c, b);
}

// Must be called before the triangles it applies to, since the current index count marks the
// start.
void EffectGeometry::SetTexture(const Texture2D* texture) {
    textureRuns_.push_back({static_cast<uint32_t>(indices_.size()), texture});
}
