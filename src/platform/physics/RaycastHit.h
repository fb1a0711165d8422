#pragma once
#include <glm/glm.hpp>

class Collider;
class Rigidbody;

// The nearest thing a ray met.
struct RaycastHit {
    // Where the ray met the surface, in world space.
    glm::vec3 point{0.0f};
    // Unit normal of the surface there, facing the ray's origin.
    glm::vec3 normal{0.0f};
    // Distance from the ray's origin to the point.
    float distance = 0.0f;
    // The collider that was hit.
    Collider* collider = nullptr;
    // That collider's rigid body, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
};
