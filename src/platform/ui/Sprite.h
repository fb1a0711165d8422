#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/UiTexture.h"

// A picture: a rectangle of a texture (usually of an atlas), with the borders that stay unstretched when it
// is drawn nine-sliced. Sizes in interface units are pixels divided by pixels per unit.
class Sprite {
public:
    // A sprite of a texture's pixel rectangle; border is left, bottom, right, top in pixels.
    Sprite(std::string name, std::shared_ptr<const UiTexture> texture, Rect pixelRect,
           glm::vec4 border = glm::vec4(0.0f), float pixelsPerUnit = 1);

    // Name for logs and lookups.
    const std::string& name() const { return name_; }
    // The texture the picture lives in.
    const UiTexture* texture() const { return texture_.get(); }
    // The picture's rectangle in the texture, in pixels.
    const Rect& rect() const { return rect_; }
    // Unstretched borders in pixels: left, bottom, right, top.
    glm::vec4 border() const { return border_; }
    // Pixels per interface unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in interface units (its native size).
    glm::vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    // Texture coordinate of a point given as a fraction of the picture (0..1 on each side).
    glm::vec2 UvAt(glm::vec2 fraction) const;

private:
    std::string name_;
    std::shared_ptr<const UiTexture> texture_;
    Rect rect_;
    glm::vec4 border_;
    float pixelsPerUnit_;
};
