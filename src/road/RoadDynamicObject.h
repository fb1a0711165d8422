#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class BoxCollider;
class Rigidbody;

// A roadside part that stands still until the player's car touches it, then falls and tumbles under
// physics (road signs, repair signs). Each time it is enabled it goes back to its rest state, so a pooled
// sign stands up again when it is reused.
class RoadDynamicObject : public Behaviour {
public:
    // Fetches the rigid body, the box colliders and the own transform.
    void Awake() override;
    // Rest state: back to its place under its parent, upright, triggers, kinematic.
    void OnEnable() override;
    // The player's car knocks it over: physics takes over and the boxes become solid.
    void OnTriggerEnter(Collider& other) override;

    // The rigid body on the same object.
    Ref<Rigidbody> rb;
    // Every box collider on the same object.
    std::vector<Ref<BoxCollider>> bc;
    // Still waiting for the car's touch.
    bool checkCollision = false;
    // Stand the part up again when it is enabled.
    bool rotateOnEnable = true;

private:
    Ref<Transform> thisTransform_;
};
