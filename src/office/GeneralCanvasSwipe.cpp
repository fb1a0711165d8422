/*
 * Turns a sideways drag of the first finger into a rotation of the building and, when the finger
 * lifts, into a step to a neighbouring room. During the drag OfficeManager's easing is off, so the
 * two do not pull the building against each other; lifting the finger hands control back. A touch
 * that begins over interface elements is left alone.
 */
#include "office/GeneralCanvasSwipe.h"

#include <algorithm>
#include <cmath>

#include "office/OfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/math/Quat.h"
#include "platform/ui/EventSystem.h"

namespace {
// Screens that do not report their density are taken as an ordinary phone's.
constexpr float kFallbackDpi = 160;
} // namespace

void GeneralCanvasSwipe::Awake() {
    screenDpi = Screen::dpi();
    if (screenDpi <= 0) screenDpi = kFallbackDpi;
}

// The square root makes short swipes count strongly and flattens long ones: 0.25 inch to the right
// gives -25 degrees, 1 inch gives -50, and from 3.24 inches on the clamp holds -90.
float GeneralCanvasSwipe::SwipeAngle(float inches) {
    const float direction = inches >= 0 ? 1.0f : -1.0f;
    return std::clamp(std::sqrt(std::abs(inches)) * -direction * 50.0f, -90.0f, 90.0f);
}

// A rightward swipe has a negative angle, hence next room below -limit. A flick needs just over
// 0.09 inch, a slow drag 0.81.
int GeneralCanvasSwipe::RoomStep(float angle, float seconds) {
    // A quick flick needs less turn than a slow drag.
    const float limit = seconds < 0.3f ? 15.0f : 45.0f;
    if (angle > limit) return -1;
    if (angle < -limit) return 1;
    return 0;
}

void GeneralCanvasSwipe::Update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
    case TouchPhase::Began:
        if (EventSystem::current().IsPointerOverGameObject(touch.fingerId)) return;
        swipeTime = 0;
        isTouch = true;
        diff = 0;
        targetRotationAngles = 0;
        if (officeManager) officeManager->DisableRotation();
        startPos = touch.position;
        if (building) currentRotation = building->rotation();
        currentRotationAngles = Quat::EulerAngles(currentRotation).y;
        break;
    case TouchPhase::Stationary:
        break;
    case TouchPhase::Moved:
        if (!isTouch) return;
        swipeTime += Time::deltaTime();
        diff = (touch.position.x - startPos.x) / screenDpi;
        dir = diff >= 0 ? 1 : -1;
        targetRotationAngles = SwipeAngle(diff);
        // Built on the rotation at touch-down, not the present one, so turns do not pile up from
        // frame to frame.
        targetRotation = currentRotation * Quat::AngleAxis(targetRotationAngles, {0, 1, 0});
        if (building) building->SetRotation(targetRotation);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!isTouch) return;
        if (swipeTime > 0 && roomsPanel) {
            const int step = RoomStep(targetRotationAngles, swipeTime);
            if (step > 0)
                roomsPanel->NextRoom();
            else if (step < 0)
                roomsPanel->PrevRoom();
        }
        if (officeManager) officeManager->EnableRotation();
        isTouch = false;
        break;
    }
}
