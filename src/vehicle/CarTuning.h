#pragma once
#include "state/Biome.h"

// The driving values a car gets from its catalogue stats: top speed, engine force, turning torque and
// sideways grip. A stronger engine also turns and grips harder; snow takes nearly all the grip away.
struct CarTuning {
    // Top speed in distance units per second.
    float maxSpeedStat = 0;
    // Engine force per unit of mass.
    float power = 0;
    // Turning torque per unit of mass.
    float turnSpeed = 0;
    // Sideways grip reached at speed.
    float carGrip = 0;

    // The values of a car with these speed, acceleration and control stats, driven in this landscape.
    static CarTuning FromStats(float speed, float acceleration, float control, Biome biome);
};
