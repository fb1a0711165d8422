/*
 * Checks a texture cut-out once, at construction, and then converts it to texture coordinates.
 * Create only forwards to the constructor, where the checks live, so both routes reject the same
 * input.
 */
#include "platform/render/Sprite.h"

#include <stdexcept>
#include <string>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border, std::string name) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border, std::move(name));
}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit,
               glm::vec4 border, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit),
      border_(border), name_(std::move(name)) {
    // Tests the member, as the parameter has been moved from. This must precede the name fallback,
    // which reads the texture.
    if (!texture_) throw std::invalid_argument("Sprite \"" + name_ + "\": no texture");
    if (name_.empty()) name_ = texture_->name();
    // Touching the far edge is allowed: an xMax of 64 fits a texture 64 wide.
    if (rect.x < 0 || rect.y < 0 || rect.empty() || rect.xMax() > static_cast<float>(texture_->width()) ||
        rect.yMax() > static_cast<float>(texture_->height()))
        throw std::invalid_argument("Sprite \"" + name_ + "\": rectangle outside the texture \"" +
                                    texture_->name() + "\"");
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("Sprite \"" + name_ + "\": pixels per unit must be positive");
}

glm::vec4 Sprite::uv() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

// The fraction is not clamped, so values outside 0..1 reach beyond the picture. For a rectangle
// from (64,0) to (128,32) in a 256 x 64 texture, (0.5,0.5) is pixel (96,16), giving (0.375,0.25).
glm::vec2 Sprite::UvAt(glm::vec2 fraction) const {
    glm::vec2 px = rect_.min() + fraction * rect_.size();
    return px / glm::vec2(texture_->width(), texture_->height());
}
