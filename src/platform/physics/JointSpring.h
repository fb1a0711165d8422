#pragma once

// A spring with a damper, as used by a wheel's suspension.
struct JointSpring {
    // Force per metre of compression beyond the target position.
    float spring = 35000.0f;
    // Force per metre per second of compression speed.
    float damper = 4500.0f;
    // Where the spring rests without load, as a share of the suspension distance from fully extended (0) to
    // fully compressed (1).
    float targetPosition = 0.5f;
};
