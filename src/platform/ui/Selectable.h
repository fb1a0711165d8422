#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

// Base of the controls the player presses: buttons, toggles, scroll bars, input fields. It knows whether it
// is usable (its own flag and every canvas group above it) and tints its target graphic by state.
class Selectable : public Behaviour, public PointerHandler {
public:
    // How the control shows its state.
    enum class Transition { None, ColorTint };
    // The state the control shows.
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    // Tints of the colour transition.
    struct ColorBlock {
        Color normalColor = Color::white;
        Color highlightedColor = Color{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor = Color{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f; // seconds of real time
    };

    Selectable();
    // The control's own usable flag.
    bool interactable() const { return interactable_; }
    // Makes the control usable or not.
    void SetInteractable(bool value) { interactable_ = value; }
    // Whether the player can use it now (its flag and every canvas group above it).
    bool IsInteractable() const;
    // How the control shows its state.
    Transition transition() const { return transition_; }
    // Sets how the control shows its state.
    void SetTransition(Transition transition) { transition_ = transition; }
    // The tints per state.
    const ColorBlock& colors() const { return colors_; }
    // Sets the tints per state.
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic the transition tints.
    Graphic* targetGraphic() const { return target_.get(); }
    // Sets the graphic the transition tints.
    void SetTargetGraphic(Graphic* graphic) { target_ = Ref<Graphic>(graphic); }
    // The state the control shows now.
    State currentState() const;

    // The event system selected this control.
    virtual void OnSelect() { selected_ = true; }
    // The event system selected something else.
    virtual void OnDeselect() { selected_ = false; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    // For controls that take more pointer events than down, up, enter and exit.
    explicit Selectable(unsigned extraEvents);
    // Whether the pointer that pressed this control is still down.
    bool isPointerDown() const { return pointerDown_; }

private:
    Color TargetTint() const;
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> target_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool selected_ = false;
    Color shownTint_ = Color::white;
    bool tintStarted_ = false;
};
