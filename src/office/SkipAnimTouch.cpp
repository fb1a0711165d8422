#include "office/SkipAnimTouch.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {
int FingersDown() {
    int down = 0;
    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPhase phase = Input::GetTouch(i).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) ++down;
    }
    return down;
}
} // namespace

void SkipAnimTouch::SetActive(bool active) {
    gameObject().SetActive(active);
}

void SkipAnimTouch::Update() {
    int fingers = FingersDown();
    // The finger that tapped the screen open may still be down: only a frame without fingers arms the
    // detector, once for the object's life.
    if (!initialized) {
        if (fingers > 0) return;
        initialized = true;
    }
    if (fingers > 0) {
        pressed = true;
    } else if (pressed) {
        pressed = false;
        touchDetected = true;
    }
    // Space counts like a finger; a key held from before (the brake) never went down here, so its release
    // does not count.
    if (Input::GetKeyDown("space")) pressed = true;
    if (Input::GetKeyUp("space") && pressed) {
        pressed = false;
        touchDetected = true;
    }
}
