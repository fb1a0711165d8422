#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class RectTransform;
class Texture2D;

// A quad of a graphic in the graphic's local space (pivot at the origin): corners bottom-left, top-left,
// top-right, bottom-right, with texture coordinates and a colour.
struct UiQuad {
    glm::vec2 position[4];
    glm::vec2 uv[4];
    Color color;
    const Texture2D* texture = nullptr;
};

// Base of everything the interface draws (images, texts): a colour and whether it catches pointers.
class Graphic : public Component {
public:
    // Tint of the graphic (multiplied into its picture).
    Color color() const { return color_; }
    // Sets the tint.
    void SetColor(Color color) { color_ = color; }
    // Colour multiplied in by a button's tint transition (white when none).
    Color tintColor() const { return tint_; }
    // Sets the transition tint (buttons and fields set it).
    void SetTintColor(Color tint) { tint_ = tint; }
    // Whether pointers hit this graphic (and stop there).
    bool raycastTarget() const { return raycastTarget_; }
    // Makes the graphic catch pointers, or lets them through.
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // The graphic's rectangle transform.
    RectTransform& rectTransform() const;
    // Adds the graphic's quads, in local space, to out; colours already tinted.
    virtual void PopulateQuads(std::vector<UiQuad>& out) = 0;
    // Width the graphic would like (its picture's or text's natural width), in interface units.
    virtual float preferredWidth() { return 0; }
    // Height the graphic would like, in interface units.
    virtual float preferredHeight() { return 0; }

protected:
    Graphic() = default;
    void OnAttached() override;

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    bool raycastTarget_ = true;
};
