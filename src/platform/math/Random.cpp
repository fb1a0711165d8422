#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace {

// PCG32 with a fixed stream: one sequence per seed.
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = (54ull << 1u) | 1u;

struct GeneratorState {
    std::uint64_t state = 0;
    std::uint64_t seed = 0;
};

constexpr std::uint64_t Step(std::uint64_t state) {
    return state * kMultiplier + kIncrement;
}

constexpr GeneratorState Seeded(std::uint64_t seed) {
    GeneratorState seeded;
    seeded.seed = seed;
    seeded.state = Step(Step(0u) + seed);
    return seeded;
}

// Constant-initialised, so draws made while other statics are being constructed already see the default seed.
constinit GeneratorState generator = Seeded(Random::kDefaultSeed);

// Signed number in [-1, 1], both ends included.
float Signed() {
    return Random::value() * 2.0f - 1.0f;
}

// A point of the cube [-1, 1]^N. The draws are made one statement at a time, last coordinate first: the
// order in which a call's arguments are worked out is the compiler's choice, and a seeded run must be the
// same whichever compiler built the game (the first builds drew z, then y, then x).
glm::vec3 SignedVec3() {
    const float z = Signed();
    const float y = Signed();
    const float x = Signed();
    return {x, y, z};
}

glm::vec2 SignedVec2() {
    const float y = Signed();
    const float x = Signed();
    return {x, y};
}

} // namespace

void Random::InitState(std::uint64_t seed) {
    generator = Seeded(seed);
}

void Random::Reset() {
    InitState(kDefaultSeed);
}

std::uint64_t Random::seed() {
    return generator.seed;
}

std::uint32_t Random::NextUInt32() {
    std::uint64_t old = generator.state;
    generator.state = Step(old);
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejecting the few lowest raw values makes every result equally likely.
    std::uint32_t threshold = (0u - span) % span;
    std::uint32_t raw = NextUInt32();
    while (raw < threshold)
        raw = NextUInt32();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + raw % span);
}

float Random::Range(float a, float b) {
    float low = std::min(a, b);
    float high = std::max(a, b);
    float t = value();
    // Written as a weighted sum so t = 0 gives low and t = 1 gives high exactly.
    return std::clamp((1.0f - t) * low + t * high, low, high);
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextUInt32() >> 8u) / 16777215.0f;
}

glm::vec3 Random::onUnitSphere() {
    while (true) {
        glm::vec3 p = SignedVec3();
        float sqrLength = p.x * p.x + p.y * p.y + p.z * p.z;
        if (sqrLength <= 1.0f && sqrLength > 1e-6f) return p / std::sqrt(sqrLength);
    }
}

glm::vec3 Random::insideUnitSphere() {
    while (true) {
        glm::vec3 p = SignedVec3();
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    while (true) {
        glm::vec2 p = SignedVec2();
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::quat Random::rotation() {
    // A point uniform in the 4D ball, pushed out to its surface, is a uniformly random unit quaternion.
    while (true) {
        float w = Signed(), x = Signed(), y = Signed(), z = Signed();
        float sqrLength = w * w + x * x + y * y + z * z;
        if (sqrLength <= 1.0f && sqrLength > 1e-6f) {
            float length = std::sqrt(sqrLength);
            return glm::quat(w / length, x / length, y / length, z / length);
        }
    }
}
