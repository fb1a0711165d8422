/*
 * A click flips the stored value through SetIsOn, which updates the check graphic before it tells
 * listeners.
 */
#include "platform/ui/Toggle.h"

Toggle::Toggle() : Selectable(kPointerClick) {}

void Toggle::SetIsOn(bool on) {
    // Listeners calling back with the same value end here instead of looping.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}
