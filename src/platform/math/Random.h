#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The game's one random number generator, shared by everything (main thread only).
//
// It is a PCG32 generator (64-bit LCG state, permuted 32-bit output) with its own integer and float
// mappings, so a seed gives the same sequence with every compiler, library and platform; the
// vector and rotation draws use rejection sampling and a square root only, so they match bit for bit too.
class Random {
public:
    // Seed used at start-up and by Reset.
    static constexpr std::uint64_t kDefaultSeed = 0x50795244u;

    // Restarts the sequence from seed (the `--seed` option and tests).
    static void InitState(std::uint64_t seed);
    // Restores the start-up state: the default seed, sequence at its start.
    static void Reset();
    // The seed the current sequence was started from.
    static std::uint64_t seed();

    // Whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Number between a and b with both ends included; the order of a and b does not matter.
    static float Range(float a, float b);
    // Number in [0, 1], both ends included.
    static float value();
    // Direction of length 1, uniform over the sphere.
    static glm::vec3 onUnitSphere();
    // Point uniform inside the ball of radius 1.
    static glm::vec3 insideUnitSphere();
    // Point uniform inside the disc of radius 1.
    static glm::vec2 insideUnitCircle();
    // Rotation uniform over all orientations.
    static glm::quat rotation();
    // The next raw 32 bits of the sequence.
    static std::uint32_t NextUInt32();
};
