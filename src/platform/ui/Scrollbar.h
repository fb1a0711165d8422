#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

// A vertical scroll bar: a handle that slides in its parent's rectangle (the sliding area). Value 0 puts the
// handle at the top and 1 at the bottom; size is the handle's share of the area. Dragging the handle or
// pressing the track moves it.
class Scrollbar : public Selectable {
public:
    Scrollbar();
    // The handle's rectangle (a child of the sliding area).
    RectTransform* handleRect() const { return handle_.get(); }
    // Sets the handle.
    void SetHandleRect(RectTransform* handle);
    // Position, 0 at the top to 1 at the bottom.
    float value() const { return value_; }
    // Moves the handle, raising onValueChanged when the value changes.
    void SetValue(float value);
    // Moves the handle without notifying.
    void SetValueWithoutNotify(float value);
    // The handle's share of the sliding area, 0..1.
    float size() const { return size_; }
    // Sets the handle's share.
    void SetSize(float size);
    // Number of distinct positions (0 or 1: any position).
    int numberOfSteps() const { return steps_; }
    // Sets the number of distinct positions.
    void SetNumberOfSteps(int steps) { steps_ = steps; }
    // Raised with the new value when it changes.
    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Stepped(float value) const;
    float FromTop(glm::vec2 screenPoint) const;
    void UpdateVisuals();
    Ref<RectTransform> handle_;
    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    float grabOffset_ = 0;
    Event<float> onValueChanged_;
};
