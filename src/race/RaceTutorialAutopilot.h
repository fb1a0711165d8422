#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RaceTutorial;

// Reads through the race tutorial for the autopilot, the way a player would: it presses each window's
// button as soon as its countdown lets it.
class RaceTutorialAutopilot : public Behaviour {
public:
    // Presses the shown window's button once it can be pressed.
    void Update() override;

    // The race tutorial; set on the scene object.
    Ref<RaceTutorial> raceTutorial;
};
