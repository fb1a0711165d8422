#pragma once
// The landscape of a mission.

#include <cstdint>

// Landscape of a mission; the values are the ones stored in the mission file.
enum class Biome : std::int32_t {
    Grass = 0,
    Desert = 1,
    Winter = 2,
};
