#pragma once
#include <glm/glm.hpp>

class Collider;

// Where a wheel touches the ground, from its last physics step.
struct WheelHit {
    // The collider under the wheel.
    Collider* collider = nullptr;
    // Contact point on the ground, in world space.
    glm::vec3 point{0.0f};
    // Unit normal of the ground there.
    glm::vec3 normal{0.0f};
    // The wheel's rolling direction along the ground.
    glm::vec3 forwardDir{0.0f};
    // The wheel's sideways direction along the ground.
    glm::vec3 sidewaysDir{0.0f};
    // Load the suspension carries (newtons).
    float force = 0.0f;
    // Slip in the rolling direction: positive while braking, negative while spinning up.
    float forwardSlip = 0.0f;
    // Slip sideways: positive while sliding towards the wheel's right.
    float sidewaysSlip = 0.0f;
};
