/*
 * Turns finger and mouse input into a horizontal drag and tells the screen which neighbour to
 * prepare, how to move the pictures and whether to page. Update filters the input and feeds
 * HandleTouch, which keeps a single drag state for all pointers. Start has to run first, because
 * both drag limits are zero until then.
 */
#include "office/CanvasSwipe.h"

#include <glm/geometric.hpp>

#include "office/PagedCanvas.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"

namespace {
// Fingers on buttons and other interface elements press those, they do not page.
bool OverInterface(glm::vec2 position) {
    return EventSystem::current().Raycast(position) != nullptr;
}
} // namespace

void CanvasSwipe::Start() {
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    screenDpi = Screen::dpi();
    // A tenth of the screen's width in inches, in pixels: about a twentieth of the width on a phone.
    minSwipeDist = static_cast<float>(screenWidth) / screenDpi * 10;
    // A screen 1080 pixels wide at 400 dpi gives 27 pixels for a flick and 270 for a slow drag.
    maxSwipeDist = minSwipeDist * 10;
}

void CanvasSwipe::Update() {
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        Touch touch = Input::GetTouch(i);
        if (OverInterface(touch.position)) continue;
        HandleTouch(touch.position, touch.phase);
    }
    if (count > 0) return;
    mousePosition = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && !OverInterface(mousePosition)) {
        HandleTouch(mousePosition, TouchPhase::Began);
    } else if (Input::GetMouseButton(0)) {
        // Held and released states skip the interface check, so a drag may cross a button; a press
        // that began on one is dropped through isTouch.
        HandleTouch(mousePosition, TouchPhase::Moved);
    } else if (Input::GetMouseButtonUp(0)) {
        HandleTouch(mousePosition, TouchPhase::Ended);
    }
}

void CanvasSwipe::HandleTouch(glm::vec2 position, TouchPhase phase) {
    PagedCanvas* screen = canvasScript.get();
    switch (phase) {
    case TouchPhase::Began:
        swipeTime = 0;
        isTouch = true;
        startPos = position;
        break;
    case TouchPhase::Moved:
        if (!isTouch) break;
        swipeTime += Time::deltaTime();
        diff = position - startPos;
        if (diff.x == 0) break;
        if (diff.x > 0) {
            dir = 1;
            // The neighbour is prepared once per change of side, so a drag that crosses back over
            // its start point switches to the other one.
            if (lastDir != 1 && screen) screen->SetupPreviousUpgrade();
        } else {
            dir = -1;
            if (lastDir != -1 && screen) screen->SetupNextUpgrade();
        }
        if (screen) screen->MoveUpgrade(startPos, position, dir);
        lastDir = dir;
        break;
    case TouchPhase::Ended: {
        if (!isTouch) break;
        // With limits of 27 and 270, a drag of 40 pixels pages after 0.2 s but snaps back after
        // 0.5 s.
        const float limit = swipeTime < 0.3f ? minSwipeDist : maxSwipeDist;
        if (screen) {
            if (glm::length(diff) > limit && dir != 0) {
                screen->StopMoveUpgrade(dir);
            } else if (dir != 0) {
                screen->StopMoveUpgrade(0);
            }
        }
        isTouch = false;
        dir = 0;
        lastDir = 0;
        diff = glm::vec2(0.0f);
        break;
    }
    default:
        break;
    }
}
