/*
 * Feeds ground friction into the wheel collider at each physics step. Start must find the collider
 * first; without one the wheel reports no friction and stays ungrounded.
 */
#include "vehicle/WheelColliderController.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/WheelCollider.h"

void WheelColliderController::Start() {
    wheel = GetComponent<WheelCollider>();
    // A touch of torque keeps the wheel rolling with the car instead of locking.
    if (wheel) wheel->SetMotorTorque(0.000001f);
}

void WheelColliderController::FixedUpdate() {
    if (!wheel) return;
    WheelHit hit;
    if (wheel->GetGroundHit(hit) && hit.collider) {
        float friction = hit.collider->sharedMaterial()->staticFriction();
        // The curve is a local copy, so it has to be set back. In the air this block is skipped
        // and the last ground's stiffness remains.
        WheelFrictionCurve forward = wheel->forwardFriction();
        forward.stiffness = friction;
        wheel->SetForwardFriction(forward);
        WheelFrictionCurve sideways = wheel->sidewaysFriction();
        sideways.stiffness = friction;
        wheel->SetSidewaysFriction(sideways);
    }
    isGrounded = wheel->isGrounded();
}

float WheelColliderController::GetWheelFriction() const {
    return wheel ? wheel->sidewaysFriction().stiffness : 0.0f;
}
