#pragma once
// Keeps a screen's content clear of notches, rounded corners and system bars.

#include "platform/core/Behaviour.h"

class RectTransform;

// Anchors its rect to the screen's safe area. An `Inset` rect, stretched under a full-screen canvas, becomes
// the safe area itself: the content built inside it stays clear of the notch. A `Bleed` rect, stretched under
// such a safe-area rect, reaches back out to the screen's edges: backdrops and shades cover the whole glass.
// The anchors follow the safe area every frame (a phone turns, a window changes its shape).
class SafeArea : public Behaviour {
public:
    enum class Mode { Inset, Bleed };

    // Whether the rect becomes the safe area or the whole screen around it.
    Mode mode = Mode::Inset;

    // Adds the component to the rect's object and anchors the rect at once.
    static SafeArea& Add(RectTransform& rect, Mode mode);
    // The safe area as fractions of the screen (lower-left and upper-right corners, y up).
    static void Fractions(glm::vec2& min, glm::vec2& max);

    // Anchors the rect when its object first becomes active.
    void Awake() override;
    // Follows the safe area.
    void Update() override;
    // Sets the rect's anchors for the current safe area.
    void Apply();
};
