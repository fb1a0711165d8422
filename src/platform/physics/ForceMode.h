#pragma once

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,          // a force over the next step: changes velocity by F x step / mass
    Acceleration,   // an acceleration over the next step, whatever the mass
    Impulse,        // a change of momentum at once: changes velocity by J / mass
    VelocityChange, // a change of velocity at once, whatever the mass
};
