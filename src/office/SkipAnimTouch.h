#pragma once
#include "platform/core/Behaviour.h"

// The tap-to-skip detector of the result animations: a tap (the finger lifted after touching the screen) or
// a press of Space sets a flag that the owner reads and clears. A finger that is still down from the tap
// that opened the screen is ignored. Hidden, it does not watch the input.
class SkipAnimTouch : public Behaviour {
public:
    // Watches the fingers and the Space key.
    void Update() override;

    // Shows (the detector watches the input) or hides the detector's object.
    void SetActive(bool active);
    // Whether a tap was detected since the flag was last cleared.
    bool IsTouchDetected() const { return touchDetected; }
    // Sets or clears the detected flag.
    void SetTouchDetected(bool detected) { touchDetected = detected; }

    // A finger (or Space) is down and will count as a tap when it is lifted.
    bool pressed = false;
    // A tap was detected and not yet cleared by the owner.
    bool touchDetected = false;
    // A frame without any finger has been seen, so fingers from now on are new ones.
    bool initialized = false;
};
