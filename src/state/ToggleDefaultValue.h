#pragma once
// Sets a settings switch to its stored flag when the panel is built.

#include "platform/core/Behaviour.h"

class ToggleDefaultValue : public Behaviour {
public:
    enum class ToggleType { shadows = 0, sound = 1, music = 2, bloom = 3 };

    // The switch on this object takes the flag, without telling its listeners.
    void Awake() override;

    ToggleType toggleType = ToggleType::sound;
};
