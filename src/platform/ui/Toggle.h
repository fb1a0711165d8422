#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

// An on/off switch: a click flips it; its check graphic shows while it is on.
class Toggle : public Selectable {
public:
    Toggle();
    // Whether the toggle is on.
    bool isOn() const { return isOn_; }
    // Switches it, raising onValueChanged when the value changes.
    void SetIsOn(bool on);
    // Switches it without notifying.
    void SetIsOnWithoutNotify(bool on);
    // The graphic shown while on (a check mark or a knob).
    Graphic* graphic() const { return graphic_.get(); }
    // Sets the graphic shown while on.
    void SetGraphic(Graphic* graphic);
    // Raised with the new value when it changes.
    Event<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowGraphic();
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Event<bool> onValueChanged_;
};
