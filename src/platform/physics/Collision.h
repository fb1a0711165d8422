#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/ContactPoint.h"

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter / Stay / Exit tell a behaviour about a contact of one of its colliders. Valid during
// the call only.
struct Collision {
    // The collider that was hit.
    Collider* collider = nullptr;
    // The object of that collider.
    GameObject* gameObject = nullptr;
    // The rigid body of that collider, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    // Velocity of the other collider relative to this one at the contact; on enter, as it was just before the
    // hit.
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse of this physics step that the other collider gave this one (zero on exit).
    glm::vec3 impulse{0.0f};
    // The contact points of this step (none on exit).
    std::vector<ContactPoint> contacts;
};
