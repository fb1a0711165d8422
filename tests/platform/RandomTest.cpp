#include "platform/math/Random.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Resetting before a test shields it from earlier draws; resetting afterwards keeps a seed such as
// 99 from leaking into tests outside this fixture.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }
};

} // namespace

TEST_F(RandomTest, GeneratorIsStandardPcg32) {
    // Published first outputs of PCG32 seeded with 42 on stream 54.
    Random::InitState(42);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t value : expected)
        EXPECT_EQ(Random::NextUInt32(), value);
}

TEST_F(RandomTest, PinnedSequenceForAFixedSeed) {
    // Saved replays and tuned tests depend on these exact draws; a change here changes every seeded run.
    Random::InitState(20240601);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{2, 2, 78, 97, 90, 7, 60, 85}));
    // The floats continue from the state the eight integers left behind, so they also shift if an
    // integer draw starts to consume a different amount of raw output.
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i)
        floats.push_back(Random::Range(-5.0f, 5.0f));
    EXPECT_EQ(floats, (std::vector<float>{-2.87375927f, -2.6358757f, 0.509934425f, 3.88140273f}));
}

TEST_F(RandomTest, SameSeedSameSequenceAndResetRestoresStartUp) {
    // Mixes four kinds of draw, 200 values per call, so a difference in any of them shows up. The
    // integers fit a float exactly.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(-1000, 1000)));
            values.push_back(Random::value());
            values.push_back(Random::onUnitSphere().x);
            values.push_back(Random::rotation().w);
        }
        return values;
    };
    // Has to come before any InitState, since it records the sequence the fixture's Reset leads
    // to.
    std::vector<float> startUp = draw();
    Random::InitState(99);
    std::vector<float> first = draw();
    // After 200 draws this is still 99: it reports the seed, not the current state.
    EXPECT_EQ(Random::seed(), 99u);
    Random::InitState(99);
    EXPECT_EQ(draw(), first);
    Random::InitState(100);
    EXPECT_NE(draw(), first);
    Random::Reset();
    EXPECT_EQ(Random::seed(), Random::kDefaultSeed);
    EXPECT_EQ(draw(), startUp);
}

TEST_F(RandomTest, IntegerRangeExcludesItsUpperBound) {
    struct Case {
        int min, max;
    };
    // {INT_MIN, INT_MAX} spans 4294967295 values, more than an int can hold, so the width must not
    // be computed as int. {5, 6} leaves only 5.
    const Case cases[] = {{0, 3}, {-3, -1}, {5, 6}, {-2, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
        }
    }
    // An empty or reversed integer range returns its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);

    // Every value of a small range comes up, about equally often.
    std::array<int, 10> counts{};
    // Each value is expected 2000 times with a standard deviation of about 42, so the limits of
    // 1800 and 2200 leave more than four deviations on either side.
    for (int i = 0; i < 20000; ++i)
        ++counts[static_cast<std::size_t>(Random::Range(0, 10))];
    for (int count : counts) {
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    // Between two neighbouring floats only the ends exist, and both must come up.
    const float low = 1.0f;
    const float high = std::nextafter(1.0f, 2.0f);
    bool sawLow = false;
    bool sawHigh = false;
    // Stops as soon as both ends have been seen; 1000 draws are only the upper limit.
    for (int i = 0; i < 1000 && !(sawLow && sawHigh); ++i) {
        float value = Random::Range(low, high);
        ASSERT_TRUE(value == low || value == high);
        sawLow |= value == low;
        sawHigh |= value == high;
    }
    EXPECT_TRUE(sawLow && sawHigh);

    for (int i = 0; i < 5000; ++i) {
        // Unlike the integer version, the float version accepts its bounds in either order.
        float reversed = Random::Range(5.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 5.0f);
        float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    // The order of the bounds does not change the draw.
    Random::InitState(5);
    float forward = Random::Range(-3.0f, 8.0f);
    Random::InitState(5);
    EXPECT_EQ(Random::Range(8.0f, -3.0f), forward);
}

TEST_F(RandomTest, GeometricDrawsStayInTheirShapes) {
    glm::vec3 sum(0.0f);
    for (int i = 0; i < 4000; ++i) {
        glm::vec3 direction = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        // The mean of 4000 independent unit vectors is typically about 1/sqrt(4000), or 0.016,
        // long, well under the 0.05 allowed below.
        sum += direction;
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
        glm::quat q = Random::rotation();
        // The dot product is the squared length, so this checks that the quaternion is normalised.
        ASSERT_NEAR(glm::dot(q, q), 1.0f, 1e-5f);
    }
    // Directions are spread over the whole sphere, not bunched on one side.
    EXPECT_LT(glm::length(sum / 4000.0f), 0.05f);
}

TEST_F(RandomTest, GeometricDrawsTakeTheirCoordinatesInAFixedOrder) {
    // A seeded run builds the same road whichever compiler built the game: the last coordinate is drawn
    // first (as the first builds did), never in the order a compiler happens to work out arguments.
    auto signedDraw = [] { return Random::value() * 2.0f - 1.0f; };
    int checked = 0;
    for (std::uint64_t seed = 1; checked < 3 && seed < 100; ++seed) {
        Random::InitState(seed);
        const float first = signedDraw(), second = signedDraw(), third = signedDraw();
        const glm::vec3 cube(third, second, first);
        if (glm::length(cube) > 1.0f || glm::length(glm::vec2(second, first)) > 1.0f) continue;
        Random::InitState(seed);
        EXPECT_EQ(Random::insideUnitSphere(), cube) << "seed " << seed;
        Random::InitState(seed);
        EXPECT_EQ(Random::onUnitSphere(), cube / glm::length(cube)) << "seed " << seed;
        Random::InitState(seed);
        EXPECT_EQ(Random::insideUnitCircle(), glm::vec2(second, first)) << "seed " << seed;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}
