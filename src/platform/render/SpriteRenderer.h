#pragma once
#include <memory>

#include "platform/render/EffectRenderer.h"
#include "platform/render/Sprite.h"

// Draws a sprite in the world: as a quad in the object's x-y plane (oriented), or turned toward the camera
// (billboard), tinted by a colour. Lights on cars and alarm lights are sprites.
class SpriteRenderer : public EffectRenderer {
public:
    // The picture (nullptr: nothing is drawn).
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Sets the picture.
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Tint multiplied with the picture.
    const Color& color() const { return color_; }
    // Sets the tint.
    void SetColor(const Color& color) { color_ = color; }
    // Whether the quad always faces the camera.
    bool billboard() const { return billboard_; }
    // Turns the quad toward the camera (true) or keeps it in the object's x-y plane (false).
    void SetBillboard(bool billboard) { billboard_ = billboard; }
    // Whether the picture is mirrored left to right.
    bool flipX() const { return flipX_; }
    // Mirrors the picture left to right.
    void SetFlipX(bool flip) { flipX_ = flip; }
    // Whether the picture is mirrored top to bottom.
    bool flipY() const { return flipY_; }
    // Mirrors the picture top to bottom.
    void SetFlipY(bool flip) { flipY_ = flip; }

    Bounds bounds() const override;
    void BuildGeometry(EffectGeometry& out, const EffectView& view) const override;
    const Texture2D* texture() const override;

private:
    void Corners(const EffectView* view, glm::vec3 (&out)[4]) const;
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
    bool billboard_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
};
