/*
 * Turns anchors, pivot and size delta into rectangles and local positions, and reads them back.
 * Sizes are worked out from the parent chain on demand, while positions are stored in the base
 * transform. Setters first take in a local position set from outside, then change a field and run
 * ApplyLayout, which passes the result down the tree. The pair appliedLocal_ and appliedReference_
 * must be updated together, since the anchored position is recovered from their difference to the
 * current local position.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/GameObject.h"

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    return p && p->isRectTransform() ? static_cast<RectTransform*>(p) : nullptr;
}

Rect RectTransform::RectIn(const glm::vec2* parentSize) const {
    glm::vec2 size = sizeDelta_;
    // Anchors 0 and 1 with a size delta of -20 in a parent 200 wide give 180; a pivot of 0.5 then
    // puts the left edge at -90.
    if (parentSize) size += (anchorMax_ - anchorMin_) * *parentSize;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    if (!p) return RectIn(nullptr);
    // Recurses up until a parent is not a RectTransform; that topmost rectangle has its size delta
    // as its size.
    glm::vec2 parentSize = p->rect().size();
    return RectIn(&parentSize);
}

namespace {
glm::vec2 AnchorReferenceIn(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot) {
    // The pivot also picks the point between the anchors: anchors 0.25 and 0.75 with pivot 0 give
    // 0.25, which is -50 in a parent spanning -100 to 100.
    glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parent.min() + anchor * parent.size();
}
} // namespace

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return glm::vec2(0.0f);
    return AnchorReferenceIn(p->rect(), anchorMin_, anchorMax_, pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec2 local(localPosition());
    // An outside move is measured against the old reference, even if the parent has since been
    // resized.
    if (local != appliedLocal_) return local - appliedReference_;
    return anchored_;
}

void RectTransform::ApplyLayout() {
    RectTransform* p = parentRect();
    if (!p) return ApplyLayoutIn(nullptr);
    Rect parent = p->rect();
    ApplyLayoutIn(&parent);
}

void RectTransform::ApplyLayoutIn(const Rect* parent) {
    glm::vec3 local = localPosition();
    // Must run before the reference is replaced. With reference 100, a local position moved to 130
    // gives an anchored position of 30; if the reference then becomes 150, the rectangle goes to
    // 180.
    if (glm::vec2(local) != appliedLocal_) anchored_ = glm::vec2(local) - appliedReference_;
    appliedReference_ = parent ? AnchorReferenceIn(*parent, anchorMin_, anchorMax_, pivot_) : glm::vec2(0.0f);
    glm::vec3 wanted(appliedReference_ + anchored_, local.z);
    if (wanted != local) SetLocalPosition(wanted);
    // Records the position just written, so the next pass does not mistake it for an outside move.
    appliedLocal_ = glm::vec2(wanted);
    if (children().empty()) return;
    glm::vec2 parentSize;
    if (parent) parentSize = parent->size();
    const Rect own = RectIn(parent ? &parentSize : nullptr);
    // A child that is not a RectTransform ends the descent, so rectangles below it are not laid
    // out from here.
    for (Transform* child : children())
        if (child->isRectTransform()) static_cast<RectTransform*>(child)->ApplyLayoutIn(&own);
}

void RectTransform::OnParentChanged() {
    // Whether the world pose or the local values were kept, the local position stands and the anchored
    // position is read from it in the new parent.
    glm::vec2 local(localPosition());
    // Without this reset ApplyLayout would keep the old anchored position and move the rectangle.
    // A local position of 40 against a new reference of 100 reads as -60.
    appliedReference_ = AnchorReference();
    anchored_ = local - appliedReference_;
    appliedLocal_ = local;
    ApplyLayout();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    anchored_ = anchoredPosition();
    anchorMin_ = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    anchored_ = anchoredPosition();
    anchorMax_ = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchored_ = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    anchored_ = anchoredPosition();
    pivot_ = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    glm::vec3 local = localPosition();
    // The reference is taken afresh and any outside move is dropped, because the new position
    // replaces it. Children need no layout here, as the size does not change.
    appliedReference_ = AnchorReference();
    anchored_ = position;
    glm::vec3 wanted(appliedReference_ + anchored_, local.z);
    appliedLocal_ = glm::vec2(wanted);
    if (wanted != local) SetLocalPosition(wanted);
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == sizeDelta_) return;
    anchored_ = anchoredPosition();
    sizeDelta_ = size;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 parentSize = parentRect() ? parentRect()->rect().size() : glm::vec2(0.0f);
    glm::vec2 delta = sizeDelta_;
    // Inverse of the size formula in RectIn: 150 wanted in a parent 200 wide with anchors 0 and 1
    // gives a delta of -50.
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                          glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    SetAnchoredPosition(anchoredPosition);
    // Carries the new size to the children, which SetAnchoredPosition does not do.
    ApplyLayout();
}

void RectTransform::Stretch(glm::vec4 insets) {
    // Insets: left, bottom, right, top.
    glm::vec2 lo(insets.x, insets.y);
    // Insets of 10 left and 30 right give position -10 and size delta -40: in a parent spanning
    // -100 to 100 the rectangle runs from -90 to 70.
    glm::vec2 hi(insets.z, insets.w);
    Place({0, 0}, {1, 1}, {0.5f, 0.5f}, (lo - hi) * 0.5f, -(lo + hi));
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.y + r.height, 0),
            glm::vec3(r.x + r.width, r.y + r.height, 0), glm::vec3(r.x + r.width, r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners)
        c = TransformPoint(c);
    return corners;
}

Rect RectTransform::worldRect() const {
    auto corners = GetWorldCorners();
    // Starts from a real corner rather than zero, so the bounds do not stretch to the origin.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint) const {
    // Overlay canvases live in screen space, so the screen point is a world point on the canvas plane.
    glm::mat4 inverse = glm::inverse(localToWorldMatrix());
    return glm::vec2(inverse * glm::vec4(screenPoint, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return rect().Contains(ScreenPointToLocalPoint(screenPoint));
}
