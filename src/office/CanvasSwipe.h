#pragma once
// The horizontal swipe that pages the office's list screens.

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"

class PagedCanvas;

// Watches fingers (and the mouse while no finger is down) that are not over an interface element and turns
// a horizontal drag into paging calls on its screen. A quick flick pages after a short distance, a slow drag
// only after ten times as far; anything shorter snaps the pictures back.
class CanvasSwipe : public Behaviour {
public:
    // The screen it drives; set on the scene object.
    Ref<PagedCanvas> canvasScript;
    // The screen's size in pixels and density, read when the detector starts.
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;
    // Drag lengths in pixels that page after a quick flick (under 0.3 s) and after a slow drag.
    float minSwipeDist = 0;
    float maxSwipeDist = 0;
    // Seconds the current drag has lasted.
    float swipeTime = 0;
    // Where the drag began, where the mouse is, and the drag so far (pixels).
    glm::vec2 startPos{0.0f};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 diff{0.0f};
    // Whether a drag is going on.
    bool isTouch = false;
    // The drag's side this frame and last frame: -1 left, 1 right, 0 none yet.
    int dir = 0;
    int lastDir = 0;

    // Reads the screen and works out the two drag limits.
    void Start() override;
    // Hands this frame's fingers, or the mouse, to the gesture.
    void Update() override;

    // One finger event at a screen position (also the way tests drive it).
    void HandleTouch(glm::vec2 position, TouchPhase phase);

protected:
    CanvasSwipe() = default;
};
