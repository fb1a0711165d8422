#pragma once
#include "platform/core/Behaviour.h"

// On the skid trail template: how long a skid mark stays and how long it takes to fade. The trail
// renderer's own time does the fading; nothing in the game reads these.
class SkidTrail : public Behaviour {
public:
    // Seconds a mark stays before it fades.
    float persistTime = 3;
    // Seconds a mark takes to fade.
    float fadeDuration = 1;
};
