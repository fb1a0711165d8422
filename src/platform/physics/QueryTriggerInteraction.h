#pragma once

// Whether a ray cast or overlap query sees trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal, // as Physics::queriesHitTriggers() says (true unless changed)
    Ignore,    // triggers are not seen
    Collide,   // triggers are seen
};
