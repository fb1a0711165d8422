#include "vehicle/CarTuning.h"

#include <cmath>

CarTuning CarTuning::FromStats(float speed, float acceleration, float control, Biome biome) {
    // Cube roots in single precision: doubling a stat gains far less than double the effect.
    const float third = 1.0f / 3.0f;
    CarTuning t;
    t.maxSpeedStat = 19.0f * std::pow(speed, third);
    t.power = 250.0f * std::pow(acceleration, third);
    t.turnSpeed = 0.445f * std::sqrt(t.power / 2500.0f * control);
    t.carGrip = t.power / 200.0f * control;
    if (biome == Biome::Winter) t.carGrip *= 0.01f;
    return t;
}
