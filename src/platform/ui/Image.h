#pragma once
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

// Draws a sprite (or a plain rectangle without one) in its rectangle: stretched, nine-sliced so that rounded
// corners keep their shape at any size, or filled part of the way (progress bars).
class Image : public Graphic {
public:
    // How the sprite covers the rectangle.
    enum class Type { Simple, Sliced, Filled };
    // The direction a filled image fills in.
    enum class FillMethod { Horizontal, Vertical };

    // The picture (nullptr draws a plain rectangle of the colour).
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Shows another picture; nullptr shows a plain rectangle.
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // How the sprite covers the rectangle.
    Type type() const { return type_; }
    // Sets how the sprite covers the rectangle.
    void SetType(Type type) { type_ = type; }
    // Whether a simple image keeps the sprite's proportions inside its rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    // Keeps the sprite's proportions, or stretches it.
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    // Direction of a filled image.
    FillMethod fillMethod() const { return fillMethod_; }
    // Sets the direction of a filled image.
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Whether filling starts at the right or top instead of the left or bottom.
    bool fillFromEnd() const { return fillFromEnd_; }
    // Fills from the right (or top) instead.
    void SetFillFromEnd(bool value) { fillFromEnd_ = value; }
    // How much of a filled image shows, 0..1.
    float fillAmount() const { return fillAmount_; }
    // Sets how much of a filled image shows (limited to 0..1).
    void SetFillAmount(float amount);
    // Multiplies the sprite's pixels per unit for the borders of a sliced image (above 1: thinner borders).
    float pixelsPerUnitMultiplier() const { return borderScale_; }
    // Sets the border multiplier; must be positive.
    void SetPixelsPerUnitMultiplier(float value);
    // Resizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void PopulateQuads(std::vector<UiQuad>& out) override;
    float preferredWidth() override { return sprite_ ? sprite_->size().x : 0; }
    float preferredHeight() override { return sprite_ ? sprite_->size().y : 0; }

private:
    void AddQuad(std::vector<UiQuad>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                 glm::vec2 uvMax) const;
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    bool fillFromEnd_ = false;
    bool preserveAspect_ = false;
    float fillAmount_ = 1;
    float borderScale_ = 1;
};
