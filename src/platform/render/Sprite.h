#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"

// A picture cut out of a texture (often an atlas): its rectangle in pixels, its pivot, how many pixels make
// one unit, and the borders that stay unstretched when it is drawn nine-sliced. Sprite renderers draw it in
// the world (units are metres) and the interface's images draw it on canvases (units are interface units).
class Sprite {
public:
    // A sprite of a texture's rectangle (pixels, y up), pivot as a fraction of the rectangle, pixels per
    // unit, and borders (left, bottom, right, top pixels). A missing texture, a rectangle outside it or a
    // pixels-per-unit that is not positive throws std::invalid_argument.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          glm::vec4 border = glm::vec4(0.0f), std::string name = "");

    // Use Create; the same checks apply.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit,
           glm::vec4 border, std::string name);

    // Name for logs and lookups (the texture's name when none was given).
    const std::string& name() const { return name_; }
    // The texture the picture is cut from.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // The picture's rectangle in the texture, in pixels.
    const Rect& rect() const { return rect_; }
    // The point the picture hangs from, as a fraction of its rectangle.
    glm::vec2 pivot() const { return pivot_; }
    // Pixels per unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Edges kept unstretched when the picture is sliced (left, bottom, right, top pixels).
    glm::vec4 border() const { return border_; }
    // Size in units (the rectangle divided by pixels per unit): an image's native size, a sprite renderer's
    // size in the world.
    glm::vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    // The rectangle in texture coordinates (uMin, vMin, uMax, vMax).
    glm::vec4 uv() const;
    // Texture coordinate of a point given as a fraction of the picture (0 .. 1 on each side).
    glm::vec2 UvAt(glm::vec2 fraction) const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    glm::vec4 border_;
    std::string name_;
};
