#pragma once
#include <glm/glm.hpp>

class Collider;

// One point where two colliders touch, seen from one of them.
struct ContactPoint {
    // Where the colliders touch, in world space.
    glm::vec3 point{0.0f};
    // Unit normal of the contact, pointing from the other collider towards this one.
    glm::vec3 normal{0.0f};
    // Distance between the surfaces (negative while they overlap).
    float separation = 0.0f;
    // The collider this point is reported to.
    Collider* thisCollider = nullptr;
    // The collider it touches.
    Collider* otherCollider = nullptr;
};
