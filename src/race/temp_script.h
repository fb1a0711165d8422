#pragma once
#include "platform/core/Behaviour.h"

// A developer shortcut that can be bound to a control: reloads the race scene straight away, without the
// loading screen. Nothing in the game calls it.
class temp_script : public Behaviour {
public:
    // Loads "TrackScene" directly.
    void LoadRace();
};
