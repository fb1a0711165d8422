#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Texture2D.h"

class TextMesh;

// One letter of world-space text: a rectangle in the text's own plane (world units before the object's
// transform, y up) and its place on a glyph page of the font system.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec4 uv; // uMin, vMin, uMax, vMax
    Color color;
    const Texture2D* texture; // the glyph page
};

// Turns the text of a TextMesh into letter quads. The interface layer's font system provides it; until one is
// set, 3D text draws nothing.
class TextShaper {
public:
    virtual ~TextShaper() = default;
    // Appends the letters of the text mesh's text, laid out with its size, anchor and alignment.
    virtual void Shape(const TextMesh& text, std::vector<GlyphQuad>& out) = 0;
};
