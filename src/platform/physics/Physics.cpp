/*
 * Holds the global physics settings as static values and answers ray and sphere queries by asking
 * each scene's world in turn and merging the answers. The settings live here rather than in the
 * worlds: a world reads gravity when it is built, while contact and query filters read the layer
 * masks as they run. Changing gravity or a layer switch therefore also tells a running
 * PhysicsSystem, so existing worlds and sleeping bodies react. Queries first sync moved
 * transforms, then pack layers, trigger choice and tag into one filter.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
// After the behaviours' fixed updates and before any later engine module's fixed step.
constexpr int kPhysicsOrder = 100;
} // namespace

void Physics::Install() {
    if (!PhysicsSystem::Find()) Engine::AddSystem(std::make_unique<PhysicsSystem>(), kPhysicsOrder);
}

void Physics::SetGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    // With no system yet, storing the value is enough, since each PhysicsScene takes gravity() in
    // its constructor.
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->RefreshGravity();
}

// Guards the shifts and table accesses of the callers. LayersCollide wraps its arguments with &
// 31, so an unchecked 32 would silently be read as layer 0.
void Physics::CheckLayer(int layer, const char* function) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument(std::string("Physics::") + function + ": layer " + std::to_string(layer) +
                                    " is outside 0..31");
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CheckLayer(layer1, "IgnoreLayerCollision");
    CheckLayer(layer2, "IgnoreLayerCollision");
    // Both entries change so that the table stays symmetric and LayersCollide may read either one.
    // For layers 3 and 5 the bits are 8 and 32: entry 3 loses bit 5 and entry 5 loses bit 3.
    uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        collisionMask_[layer1] &= ~bit2;
        collisionMask_[layer2] &= ~bit1;
    } else {
        collisionMask_[layer1] |= bit2;
        collisionMask_[layer2] |= bit1;
    }
    // A body resting on the other layer is asleep; it has to notice that its support is gone (or back).
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->WakeBodiesOnLayers(bit1 | bit2);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1, "GetIgnoreLayerCollision");
    CheckLayer(layer2, "GetIgnoreLayerCollision");
    return !LayersCollide(layer1, layer2);
}

bool Physics::SeesTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
    case QueryTriggerInteraction::Ignore:
        return false;
    case QueryTriggerInteraction::Collide:
        return true;
    case QueryTriggerInteraction::UseGlobal:
        break;
    }
    return queriesHitTriggers_;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    PhysicsSystem& system = PhysicsSystem::Get();
    system.SyncTransforms();
    PhysicsScene::Filter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = SeesTriggers(triggers);
    glm::vec3 unit = direction / length;
    bool found = false;
    RaycastHit nearest;
    for (PhysicsScene* scene : system.scenes()) {
        RaycastHit candidate;
        // Once something is hit, later worlds are searched only up to that distance: after a hit
        // at 12 of 100, the next ray is 12 long.
        if (!scene->RaycastLayers(origin, unit, found ? nearest.distance : maxDistance, filter, candidate))
            continue;
        // At equal distance the earlier scene's hit stays.
        if (found && candidate.distance >= nearest.distance) continue;
        nearest = candidate;
        found = true;
    }
    // On a miss the caller's hit keeps its old contents.
    if (found) hit = nearest;
    return found;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return Overlap(center, radius, layerMask, triggers, nullptr);
}

std::vector<Collider*> Physics::OverlapSphereWithTag(glm::vec3 center, float radius, const std::string& tag,
                                                     uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Overlap(center, radius, layerMask, triggers, &tag);
}

std::vector<Collider*> Physics::Overlap(glm::vec3 center, float radius, uint32_t layerMask,
                                        QueryTriggerInteraction triggers, const std::string* tag) {
    // A radius of 0 is accepted; NaN fails the comparison and throws.
    if (!(radius >= 0.0f))
        throw std::invalid_argument("Physics::OverlapSphere: radius " + std::to_string(radius) +
                                    " is negative");
    PhysicsSystem& system = PhysicsSystem::Get();
    system.SyncTransforms();
    PhysicsScene::Filter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = SeesTriggers(triggers);
    // Borrowed for the duration of the query; nullptr turns the tag test off.
    filter.tag = tag;
    std::vector<Collider*> found;
    for (PhysicsScene* scene : system.scenes())
        scene->OverlapSphere(center, radius, filter, found);
    // Each collider once, in the order first met.
    std::vector<Collider*> unique;
    unique.reserve(found.size());
    // The worlds' callback drops only immediate repeats, so a collider can return later in the
    // list: A, B, A becomes A, B here.
    for (Collider* c : found)
        if (std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
    return unique;
}

void Physics::SyncTransforms() {
    PhysicsSystem::Get().SyncTransforms();
}

void Physics::ResetSettings() {
    gravity_ = glm::vec3(0.0f, -9.81f, 0.0f);
    // All bits set means every layer collides with every layer, itself included.
    std::fill(std::begin(collisionMask_), std::end(collisionMask_), ~0u);
    queriesHitTriggers_ = true;
}
