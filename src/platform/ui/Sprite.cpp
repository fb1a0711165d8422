/*
 * Validates a picture's rectangle against its texture at construction, so UvAt can map fractions
 * to texture coordinates without further checks.
 */
#include "platform/ui/Sprite.h"

#include <stdexcept>

Sprite::Sprite(std::string name, std::shared_ptr<const UiTexture> texture, Rect pixelRect, glm::vec4 border,
               float pixelsPerUnit)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(pixelRect), border_(border),
      pixelsPerUnit_(pixelsPerUnit) {
    if (!texture_) throw std::invalid_argument("Sprite \"" + name_ + "\": no texture");
    if (pixelRect.empty() || pixelRect.x < 0 || pixelRect.y < 0 || pixelRect.max().x > texture_->width() ||
        pixelRect.max().y > texture_->height())
        throw std::invalid_argument("Sprite \"" + name_ + "\": rectangle lies outside texture \"" +
                                    texture_->name() + "\"");
    // The negated comparison also refuses NaN; size() divides by this value.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("Sprite \"" + name_ + "\": pixels per unit must be positive");
}

glm::vec2 Sprite::UvAt(glm::vec2 fraction) const {
    // With x 64 and width 32 in a 256-pixel-wide texture, fraction 0.5 gives pixel 80, so u is
    // 0.3125.
    glm::vec2 px = rect_.min() + fraction * rect_.size();
    return px / glm::vec2(texture_->width(), texture_->height());
}
