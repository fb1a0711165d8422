#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"

// The transform of an interface object: a rectangle placed in its parent's rectangle by anchors (fractions
// of the parent's rectangle), a pivot (fraction of its own rectangle), an anchored position (the pivot's
// offset from the anchor point) and a size delta (its size beyond the anchors' span). Its local position is
// kept in step: moving it by local position moves its anchored position, and resizing the parent moves the
// local position so that the anchored position stays. Re-parenting keeps the local position (or the world
// pose) and reads the anchored position from it, so builders place a rectangle after parenting it.
class RectTransform : public Transform {
public:
    // Which side of the rectangle a size refers to.
    enum class Axis { Horizontal, Vertical };

    RectTransform() { isRectTransform_ = true; }

    // Lower-left anchor as a fraction of the parent's rectangle.
    glm::vec2 anchorMin() const { return anchorMin_; }
    // Sets the lower-left anchor.
    void SetAnchorMin(glm::vec2 anchor);
    // Upper-right anchor as a fraction of the parent's rectangle.
    glm::vec2 anchorMax() const { return anchorMax_; }
    // Sets the upper-right anchor.
    void SetAnchorMax(glm::vec2 anchor);
    // Sets both anchors.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Point of the rectangle (fraction of its size) that the anchored position places and that it turns
    // about.
    glm::vec2 pivot() const { return pivot_; }
    // Sets the pivot (the anchored position stays, so the rectangle moves).
    void SetPivot(glm::vec2 pivot);
    // Offset of the pivot from the anchor reference point.
    glm::vec2 anchoredPosition() const;
    // Moves the rectangle by its anchored position.
    void SetAnchoredPosition(glm::vec2 position);
    // Size beyond the span of the anchors (the whole size when both anchors are equal).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Sets the size delta.
    void SetSizeDelta(glm::vec2 size);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Convenience: anchors, pivot, anchored position and size in one call.
    void Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
               glm::vec2 sizeDelta);
    // Convenience: fills the parent's rectangle with the given insets (left, bottom, right, top).
    void Stretch(glm::vec4 insets = glm::vec4(0.0f));

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // Width and height of the rectangle.
    glm::vec2 size() const { return rect().size(); }
    // Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    // Corners in world space (screen pixels for an overlay canvas), in the same order.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Screen-aligned bounds of the world corners.
    Rect worldRect() const;
    // Whether a screen point (pixels, y up) lies inside the rectangle, rotation and scale included.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // A screen point in this rectangle's local space (pivot at the origin).
    glm::vec2 ScreenPointToLocalPoint(glm::vec2 screenPoint) const;
    // The parent as an interface transform, or nullptr.
    RectTransform* parentRect() const;
    // The anchor reference point in the parent's local space: the local position at anchored position 0.
    glm::vec2 AnchorReference() const;

    // Engine use: puts the local positions of this rectangle and its descendants in step with their anchors.
    void ApplyLayout();

protected:
    void OnParentChanged() override;

private:
    // The rectangle in a parent rectangle of `parentSize` (none without a parent).
    Rect RectIn(const glm::vec2* parentSize) const;
    // ApplyLayout inside a parent rectangle already worked out (none without a parent): each rectangle of
    // the tree is worked out once, not again from the root for every descendant.
    void ApplyLayoutIn(const Rect* parent);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 anchored_{0.0f};
    // The local position this rectangle last wrote, and the anchor reference it was written against: a local
    // position that differs was set from outside and defines the anchored position.
    glm::vec2 appliedLocal_{0.0f};
    glm::vec2 appliedReference_{0.0f};
};
