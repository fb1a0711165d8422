/*
 * Keeps pointer and selection flags and derives the visible state from them whenever it is asked
 * for. Pointer events only set flags; LateUpdate turns the resulting state into a tint and fades
 * the target graphic towards it. Enabling restarts the fade and disabling clears the pointer
 * flags.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

Selectable::Selectable() : Selectable(0) {}

Selectable::Selectable(unsigned extraEvents)
    : PointerHandler(kPointerDown | kPointerUp | kPointerEnter | kPointerExit | extraEvents) {}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Effective(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // The order sets priority. A held pointer that slides off stops showing Pressed, and shows it
    // again on return because pointerDown_ stays set.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (selected_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    Color c = colors_.normalColor;
    switch (currentState()) {
    case State::Normal:
        c = colors_.normalColor;
        break;
    case State::Highlighted:
        c = colors_.highlightedColor;
        break;
    case State::Pressed:
        c = colors_.pressedColor;
        break;
    case State::Selected:
        c = colors_.selectedColor;
        break;
    case State::Disabled:
        c = colors_.disabledColor;
        break;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::Awake() {
    // A target set before Awake is kept.
    if (!target_) target_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // Makes the next LateUpdate show the right tint immediately instead of fading from an old one.
    tintStarted_ = false;
}

void Selectable::OnDisable() {
    // Forgets the pointer, so the control does not come back looking pressed; the selected flag is
    // kept.
    pointerDown_ = pointerInside_ = false;
    if (Graphic* g = target_.get(); g && transition_ == Transition::ColorTint) g->SetTintColor(Color::white);
}

void Selectable::LateUpdate() {
    Graphic* g = target_.get();
    if (!g || transition_ != Transition::ColorTint) return;
    Color wanted = TargetTint();
    if (!tintStarted_ || colors_.fadeDuration <= 0) {
        shownTint_ = wanted;
        tintStarted_ = true;
    } else {
        float t = Time::unscaledDeltaTime() / colors_.fadeDuration;
        // Covers a share of the remaining gap: 0.02 seconds with a fade of 0.1 leaves 80 percent,
        // then 64, so the tint eases in.
        shownTint_ = Color::Lerp(shownTint_, wanted, t);
    }
    g->SetTintColor(shownTint_);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Recorded even while the control is unusable; currentState() checks that first.
    pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}
