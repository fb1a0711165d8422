#pragma once
// The road kind of a mission.

#include <cstdint>

// Road kind of a mission; the values are the ones stored in the mission file.
enum class RoadType : std::int32_t {
    OneWay = 0,
    TwoWay = 1,
    FourWay = 2,
};
