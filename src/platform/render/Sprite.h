#pragma once
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"

// A picture cut out of a texture (often an atlas): its rectangle in pixels, its pivot and its size in world
// units. Used by sprite renderers in the world and by the interface's images.
class Sprite {
public:
    // A sprite of a texture's rectangle (pixels, y up), pivot as a fraction of the rectangle, and pixels per
    // world unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          glm::vec4 border = glm::vec4(0.0f));

    // The texture the picture is cut from.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // The picture's rectangle in the texture, in pixels.
    const Rect& rect() const { return rect_; }
    // The point the picture hangs from, as a fraction of its rectangle.
    glm::vec2 pivot() const { return pivot_; }
    // Pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Edges kept unstretched when the picture is sliced (left, bottom, right, top pixels).
    glm::vec4 border() const { return border_; }
    // Size in world units.
    glm::vec2 worldSize() const { return glm::vec2(rect_.width, rect_.height) / pixelsPerUnit_; }
    // The rectangle in texture coordinates (uMin, vMin, uMax, vMax).
    glm::vec4 uv() const;

    // Use Create.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit,
           glm::vec4 border);

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    glm::vec4 border_;
};
