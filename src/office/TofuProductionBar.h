#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// The production panel's speed-up offer, shown exactly while the storage has room for more tofu.
class TofuProductionBar : public Behaviour {
public:
    // The speed-up button's object; set on the scene object.
    Ref<GameObject> speedUpButton;

    // Shows or hides the button by the storage's stock.
    void Update() override;
};
