/*
 * Converts between a value, the handle's anchors and pointer positions, all as fractions of the
 * sliding area. Pointer events go through FromTop to SetValue, which rounds, redraws and notifies.
 * A press must come before a drag, because it sets the grab offset the drag uses.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

Scrollbar::Scrollbar() : Selectable(kInitializePotentialDrag | kBeginDrag | kDrag) {}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handle_ = Ref<RectTransform>(handle);
    UpdateVisuals();
}

float Scrollbar::Stepped(float value) const {
    value = Mathf::Clamp01(value);
    // With 5 steps, 0.4 becomes round(1.6) / 4 = 0.5.
    if (steps_ > 1) value = std::round(value * (steps_ - 1)) / (steps_ - 1);
    return value;
}

void Scrollbar::SetValue(float value) {
    value = Stepped(value);
    // Compared after stepping, so small drags within one step raise nothing.
    if (value == value_) return;
    SetValueWithoutNotify(value);
    onValueChanged_.Raise(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = Stepped(value);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handle_.get();
    if (!handle) return;
    // Value 0.5 and size 0.2 give a top of 0.6, so the handle spans 0.4 to 0.6.
    float top = 1 - value_ * (1 - size_);
    handle->SetAnchors({0, top - size_}, {1, top});
}

float Scrollbar::FromTop(glm::vec2 screenPoint) const {
    RectTransform* handle = handle_.get();
    RectTransform* area = handle ? handle->parentRect() : nullptr;
    if (!area) return 0;
    Rect r = area->rect();
    glm::vec2 p = area->ScreenPointToLocalPoint(screenPoint);
    return r.height > 0 ? (r.max().y - p.y) / r.height : 0;
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable() || !handle_) return;
    float center = value_ * (1 - size_) + size_ * 0.5f;
    float at = FromTop(data.position);
    if (std::abs(at - center) <= size_ * 0.5f) {
        grabOffset_ = at - center; // grabbed the handle: it keeps its place under the finger
        return;
    }
    grabOffset_ = 0; // pressed the track: the handle jumps under the finger
    // Solves the centre formula above for the value: a press at 0.7 with size 0.2 gives 0.75. A
    // full-size handle would divide by zero.
    if (size_ < 1) SetValue((at - size_ * 0.5f) / (1 - size_));
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    // Applies the movement that started the drag at once.
    OnDrag(data);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!IsInteractable() || !handle_ || size_ >= 1) return;
    float center = FromTop(data.position) - grabOffset_;
    SetValue((center - size_ * 0.5f) / (1 - size_));
}
