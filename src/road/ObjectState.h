#pragma once
#include "platform/core/Behaviour.h"

// Lets an animation of a template switch its own object off when it has played out.
class ObjectState : public Behaviour {
public:
    // Deactivates this component's object.
    void DisableObject();
};
