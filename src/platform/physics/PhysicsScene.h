#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class Collider;
class PhysicMaterial;
class Rigidbody;
struct RaycastHit;

// The physics world of one loaded scene (a Bullet world): the bodies and colliders of that scene's objects.
// Engine internals; the game uses Physics, Rigidbody and the colliders.
class PhysicsScene : public SceneModule {
public:
    // What a query may see.
    struct Filter {
        // Layers the query sees.
        uint32_t layerMask = ~0u;
        // Whether triggers are seen.
        bool hitTriggers = true;
        // A collision object never seen (a wheel's own body).
        const btCollisionObject* ignore = nullptr;
        // When 0..31: only colliders whose layer collides with this one are seen.
        int collidesWithLayer = -1;
        // When set: only colliders carrying this tag are seen (the others are never tested closely).
        const std::string* tag = nullptr;
    };

    PhysicsScene();
    ~PhysicsScene() override;

    // The Bullet world.
    btDiscreteDynamicsWorld& world();
    // Whether nothing is in the world.
    bool empty() const;
    // Adds the collision object of a static collider or trigger.
    void Add(Collider& collider);
    // Takes it out again.
    void Remove(Collider& collider);
    // Adds a rigid body.
    void Add(Rigidbody& body);
    // Takes it out again.
    void Remove(Rigidbody& body);
    // Advances the world by one step.
    void Step(float seconds);
    // Wakes the sleeping bodies whose bounds overlap a world box.
    void WakeBodiesIn(const glm::vec3& min, const glm::vec3& max);
    // The nearest hit of a ray (unit direction) within maxDistance; fills hit and returns true when found.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Filter& filter,
                 RaycastHit& hit);
    // The same nearest hit as Raycast, found by testing the static shapes of the filter's layers one by one
    // (each layer keeps its own list) and every moving one, instead of walking the broad phase, which holds
    // every shape of the world; for queries that see few layers. Two shapes hit at the very same distance
    // are left to the broad phase's ray, which decides between them.
    bool RaycastLayers(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       const Filter& filter, RaycastHit& hit);
    // Files a static collider of this world under its object's current layer again.
    void Refile(Collider& collider);
    // Appends every collider that touches a sphere (a collider may be appended more than once).
    void OverlapSphere(const glm::vec3& center, float radius, const Filter& filter,
                       std::vector<Collider*>& out);

    // The collider behind a collision object and child index (a body's shape part), or nullptr.
    static Collider* Resolve(const btCollisionObject* object, int childIndex);
    // The rigid body a collision object moves with, or nullptr for a static one.
    static Rigidbody* OwnerBody(const btCollisionObject* object);
    // Layers of what a collision object holds, one bit each.
    static uint32_t LayerBits(const btCollisionObject* object);
    // Whether a broad-phase pair of two objects can ever touch (same body, static pairs, trigger rules).
    static bool MayPair(const btCollisionObject* a, const btCollisionObject* b);
    // Whether a collider passes a query's filter.
    static bool Passes(const Collider& collider, const Filter& filter);
    // Whether a collision object may hold something that passes a query's filter.
    static bool MayPass(const btCollisionObject* object, const Filter& filter);

    // Kinds of collision object, kept in Bullet's user index.
    static constexpr int kColliderObject = 1;
    static constexpr int kBodyObject = 2;
    // Flags kept in Bullet's second user index.
    static constexpr int kTriggerFlag = 1;
    static constexpr int kMovingFlag = 2;
    static constexpr int kDynamicFlag = 4;

private:
    // Where an unlimited ray ends: just past the farthest corner of the world's box; 0 when nothing can be
    // hit.
    float RayLength(const glm::vec3& origin, float maxDistance) const;
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
