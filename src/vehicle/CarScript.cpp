/*
 * Turns the start of a collision into whole points of cargo damage, chosen by the other object's
 * layer, and hands them with a contact point to the car controller.
 */
#include "vehicle/CarScript.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "race/RaceManager.h"
#include "vehicle/CarManager.h"

void CarScript::Awake() {
    // Read only here, so the race context has to hold the controller by now; while it is null,
    // collisions are dropped.
    carManager = RaceManager::carManager;
}

std::optional<int> CarScript::HitDamage(int layer, float relativeSpeed, float impulse, float fixedDeltaTime) {
    switch (layer) {
    case 12: // terrain
    case 16: // traffic
    case 18: // roadside objects
    case 22: // objects nothing may stand on
        // The cast drops fractions: at a 0.02 s step an impulse of 18000 gives 360 / 150 = 2.4, so
        // 2, and 6000 gives 0.
        if (relativeSpeed > 3) return static_cast<int>(std::min(impulse * fixedDeltaTime / 10 / 15, 10.0f));
        return std::nullopt;
    case 19: // hard obstacles hurt at any speed, but never much
        return static_cast<int>(std::min(impulse * fixedDeltaTime / 5, 5.0f));
    default:
        return std::nullopt;
    }
}

void CarScript::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    std::optional<int> h = HitDamage(collision.gameObject->layer(), glm::length(collision.relativeVelocity),
                                     glm::length(collision.impulse), Time::fixedDeltaTime());
    // Tests for an absent value, not for zero: a hit of 0 is still reported.
    if (!h || !carManager) return;
    // Without contact points, the car's own position stands in.
    glm::vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    carManager->CarHitAt(*h, point, collision.gameObject->layer() == 12);
}
