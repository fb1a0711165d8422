#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Mathf.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class Collider;

// The physics settings and queries: gravity, the collision switches between the 32 layers, ray casts and
// sphere overlaps. Every loaded scene has a world of its own; queries look into all of them.
class Physics {
public:
    // Every layer.
    static constexpr uint32_t AllLayers = ~0u;
    // The layers a query sees unless told otherwise (all of them).
    static constexpr uint32_t DefaultRaycastLayers = AllLayers;

    // Registers the physics step with the frame loop; calling it again does nothing.
    static void Install();

    // Gravity of every world (default (0, -9.81, 0)).
    static glm::vec3 gravity() { return gravity_; }
    // Sets the gravity of every world.
    static void SetGravity(glm::vec3 gravity);

    // Switches collisions (and trigger messages) between two layers off or back on. Pairs that already touch
    // part at the next physics step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // Whether collisions between two layers are switched off.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Whether two layers collide.
    static bool LayersCollide(int layer1, int layer2) {
        return (collisionMask_[layer1 & 31] >> (layer2 & 31)) & 1u;
    }
    // The layers that a layer collides with, one bit each.
    static uint32_t layerCollisionMask(int layer) { return collisionMask_[layer & 31]; }

    // Whether queries see triggers when they do not say (default true).
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    // Sets whether queries see triggers when they do not say.
    static void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Casts a ray (the direction need not be of unit length) and fills hit with the nearest collider on the
    // layers of layerMask within maxDistance; false when there is none or the direction is zero.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether a ray meets any collider on the layers of layerMask within maxDistance.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the layers of layerMask that touches or lies inside a sphere, each once. The pointers
    // are valid in this frame.
    static std::vector<Collider*>
    OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders of OverlapSphere that carry `tag`, in the same order; the others are never tested
    // closely, which saves the work on large meshes when only a few kinds of object are wanted.
    static std::vector<Collider*>
    OverlapSphereWithTag(glm::vec3 center, float radius, const std::string& tag,
                         uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Brings the worlds up to date with moved transforms now (queries and physics steps do it themselves).
    static void SyncTransforms();

    // Restores gravity, the layer switches and the trigger setting of a fresh start.
    static void ResetSettings();

private:
    static bool SeesTriggers(QueryTriggerInteraction triggers);
    static std::vector<Collider*> Overlap(glm::vec3 center, float radius, uint32_t layerMask,
                                          QueryTriggerInteraction triggers, const std::string* tag);
    static void CheckLayer(int layer, const char* function);

    static inline glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    static inline uint32_t collisionMask_[32] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                                 ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                                 ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    static inline bool queriesHitTriggers_ = true;
};
