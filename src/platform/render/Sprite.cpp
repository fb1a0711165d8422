#include "platform/render/Sprite.h"

#include <stdexcept>
#include <string>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) throw std::invalid_argument("Sprite::Create: no texture");
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height()))
        throw std::invalid_argument("Sprite::Create: rectangle outside the texture \"" + texture->name() +
                                    "\"");
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Sprite::Create: pixels per unit must be positive");
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit,
               glm::vec4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

glm::vec4 Sprite::uv() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}
