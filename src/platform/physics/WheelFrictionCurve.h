#pragma once

// Grip of a tyre as a function of its slip: it rises from 0 to the extremum, falls to the asymptote and stays
// there. The force is the curve's value at the slip x stiffness x the wheel's load.
struct WheelFrictionCurve {
    // Slip at which the curve peaks.
    float extremumSlip = 0.4f;
    // The curve's peak value.
    float extremumValue = 1.0f;
    // Slip from which on the curve is flat.
    float asymptoteSlip = 0.8f;
    // The curve's value from the asymptote slip on.
    float asymptoteValue = 0.5f;
    // Factor on the whole curve (the car sets it from the surface it drives on).
    float stiffness = 1.0f;

    // The curve's value at a slip (its sign is ignored), before stiffness.
    float Evaluate(float slip) const;
    // The default curve of a wheel's rolling direction.
    static WheelFrictionCurve Forward() { return {}; }
    // The default curve of a wheel's sideways direction.
    static WheelFrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};
