/*
 * Sends pointer clicks and presses from code through one usability check before raising the event.
 */
#include "platform/ui/Button.h"

Button::Button() : Selectable(kPointerClick) {}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}
