#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

class Texture2D;

// One corner of a world-space effect quad: particles, trails, sprites and 3D text.
struct EffectVertex {
    glm::vec3 position;
    uint8_t color[4];
    glm::vec2 uv;
};

// Where the camera is, for effects that turn toward it.
struct EffectView {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
};

// Vertices and triangles that effect renderers write each frame; the renderer draws them from one stream.
class EffectGeometry {
public:
    // Adds a quad from four corners in order lower-left, lower-right, upper-right, upper-left, with uv
    // (uMin, vMin, uMax, vMax).
    void AddQuad(const glm::vec3 (&corners)[4], const Color& color, const glm::vec4& uv);
    // Adds a vertex and returns its index.
    uint32_t AddVertex(const glm::vec3& position, const Color& color, const glm::vec2& uv);
    // Adds a triangle of three vertex indices (clockwise seen from the front; effects are drawn from both
    // sides).
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Draws the triangles added from now on with this texture instead of the renderer's own (3D text whose
    // letters lie on several glyph pages).
    void SetTexture(const Texture2D* texture);
    // Where a texture set with SetTexture takes over: the index of the first triangle index it draws.
    struct TextureRun {
        uint32_t firstIndex;
        const Texture2D* texture;
    };
    // The texture changes so far, in order.
    const std::vector<TextureRun>& textureRuns() const { return textureRuns_; }
    // The vertices so far.
    const std::vector<EffectVertex>& vertices() const { return vertices_; }
    // The triangle indices so far.
    const std::vector<uint32_t>& indices() const { return indices_; }
    // Forgets everything (keeps the memory).
    void Clear() {
        vertices_.clear();
        indices_.clear();
        textureRuns_.clear();
    }

private:
    std::vector<EffectVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<TextureRun> textureRuns_;
};
