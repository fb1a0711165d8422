#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class WheelCollider;

// Gives a wheel of the player's car the grip of what it drives on: the static friction of the ground's
// physics material becomes the stiffness of the wheel's forward and sideways friction. The car reads the
// stiffness back to tell road (5 or less) from loose ground and the off-road terrain (exactly 5.2).
class WheelColliderController : public Behaviour {
public:
    // Takes the wheel on the same object and lets it roll freely (the car drives by forces).
    void Start() override;
    // Copies the ground's friction into the wheel and remembers whether it touches the ground.
    void FixedUpdate() override;

    // Whether the wheel touched the ground at the last physics step.
    bool WheelIsGrounded() const { return isGrounded; }
    // The wheel's current sideways friction stiffness.
    float GetWheelFriction() const;

    // The wheel collider on the same object.
    Ref<WheelCollider> wheel;
    // The grounded state at the last physics step.
    bool isGrounded = false;
};
