/*
 * Pins down the math layer's conventions: what is clamped, how halves round, which way angles and
 * axes turn, and what comes back for zero vectors, zero time and other degenerate input. Most
 * tests compare against values worked out by hand; two rotation tests also run over random
 * rotations from a fixed seed. Rotations are compared as rotations and not number by number,
 * through the helpers at the top.
 */
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, float tolerance = 1e-5f) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // fabs makes q and -q equal. The cosine is flat near 1, so the default tolerance lets through
    // about half a degree.
    EXPECT_NEAR(std::fabs(Quat::Dot(actual, expected)), 1.0f, tolerance)
        << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
        << ") expected (" << expected.w << ", " << expected.x << ", " << expected.y << ", " << expected.z
        << ")";
}

// Difference of two angles in degrees, ignoring whole turns.
float AngleGap(float a, float b) {
    return std::fabs(Mathf::DeltaAngle(a, b));
}

} // namespace

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Lerp holds its factor between 0 and 1, so 2 gives the end value; LerpUnclamped goes on past
    // it, 10 + 10 × 2 = 30.
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A reversed range works too: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    // (30 - 10) / 10 is 2, held to 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 4.0f, 4.0f), 0.0f); // no division by zero
}

TEST(MathfTest, RoundingFollowsEngineRules) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // Halves round to the even neighbour, so 1.5 and 2.5 both give 2, unlike std::round. The
    // negative rows tell floor from plain truncation: -0.5 goes down to -1.
    const Case cases[] = {{0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0},
                          {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3}, {2.6f, 3, 2, 3},
                          {-2.6f, -3, -3, -2}, {0.0f, 0, 0, 0},     {7.0f, 7, 7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
    // Zero counts as positive, so Sign does not return 0 for it.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, AnglesWrapTheShortWayRound) {
    struct Case {
        float current, target, delta;
    };
    // The difference is brought into the range above -180 up to 180. From 350 to 10 it is -340 +
    // 360 = 20; exactly half a turn comes out as +180 whichever sign went in.
    const Case cases[] = {{0, 90, 90},    {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                          {0, -180, 180}, {720, 30, 30}, {-30, 30, 60},  {0, 540, 180}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);

    // The result is not wrapped: 350 plus half of the 20-degree gap is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step larger than the gap returns the target as it was given, 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
    // Unlike fmod, a negative input wraps up into the range: -1 becomes 359.
    EXPECT_NEAR(Mathf::Repeat(-1.0f, 360.0f), 359.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(725.0f, 360.0f), 5.0f, 1e-4f);
    // 360 - 1e-7 rounds to 360 in a float, so plain wrapping would return the length itself; the
    // result must stay below it.
    EXPECT_LT(Mathf::Repeat(-1e-7f, 360.0f), 360.0f);
    // The value runs from 0 to 2 and back again: 3 is one step down from the top, and 5 is one
    // step up in the next round.
    EXPECT_NEAR(Mathf::PingPong(3.0f, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(5.0f, 2.0f), 1.0f, 1e-5f);
}

TEST(MathfTest, MoveTowardsNeverPassesTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // The curve t × t × (3 - 2t) gives 0.5 at the middle, hence 5; a factor of 3 is held to 1.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershootAndSurvivesPausedFrames) {
    float value = 0.0f;
    // SmoothDamp updates the velocity through this reference, so the caller has to keep it from
    // frame to frame.
    float velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Checked in every frame, because a passing overshoot would no longer show in the final
        // value.
        ASSERT_LE(value, 10.0f) << "frame " << frame;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // Speed limit: 0.3 s smooth time at 2 units/s can move at most ~2 units/s.
    float limited = 0.0f;
    float limitedVelocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        limited = Mathf::SmoothDamp(limited, 100.0f, limitedVelocity, 0.3f, 2.0f, 1.0f / 60.0f);
    // One second at 2 units per second covers about 2; the rest is margin.
    EXPECT_LT(limited, 2.5f);

    // A frame with no time passing leaves position and velocity alone (no NaN from 0/0).
    float settled = 10.0f;
    float settledVelocity = 0.0f;
    settled = Mathf::SmoothDamp(settled, 10.0f, settledVelocity, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_FLOAT_EQ(settled, 10.0f);
    EXPECT_FLOAT_EQ(settledVelocity, 0.0f);
    float moving = 2.0f;
    float movingVelocity = 5.0f;
    // A moving value with no time passing: the velocity of 5 must survive, so that the motion goes
    // on after the pause.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(moving, 10.0f, movingVelocity, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(movingVelocity, 5.0f);

    glm::vec3 position = Vec::zero;
    glm::vec3 vectorVelocity = Vec::zero;
    const glm::vec3 target(3.0f, -4.0f, 0.0f);
    for (int frame = 0; frame < 600; ++frame) {
        position = Vec::SmoothDamp(position, target, vectorVelocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // The target (3, -4, 0) lies 5 from the start, so a greater distance means it was passed;
        // the small extra is for rounding.
        ASSERT_LE(Vec::Distance(position, Vec::zero), 5.0f + 1e-4f) << "frame " << frame;
    }
    ExpectNear(position, target, 1e-3f);
    glm::vec3 paused = Vec::SmoothDamp(target, target, vectorVelocity, 0.25f, Mathf::Infinity, 0.0f);
    ExpectNear(paused, target);
    EXPECT_FALSE(std::isnan(vectorVelocity.x));
}

TEST(VecTest, AnglesAndLengths) {
    EXPECT_NEAR(Vec::Angle(Vec::forward, Vec::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec::Angle(Vec::forward, Vec::back), 180.0f, 1e-4f);
    EXPECT_NEAR(Vec::Angle(Vec::forward, glm::vec3(0, 0, 5)), 0.0f, 1e-3f);
    // A zero vector has no direction; the answer is 0 and not NaN.
    EXPECT_FLOAT_EQ(Vec::Angle(Vec::zero, Vec::forward), 0.0f);
    // Angle carries no sign, so this clockwise quarter turn is +90; SignedAngle below tells the
    // two ways apart by its axis.
    EXPECT_NEAR(Vec::Angle(glm::vec2(1, 0), glm::vec2(0, -1)), 90.0f, 1e-4f);
    // Turning +z toward +x is a positive turn about +y.
    EXPECT_NEAR(Vec::SignedAngle(Vec::forward, Vec::right, Vec::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec::SignedAngle(Vec::forward, Vec::left, Vec::up), -90.0f, 1e-4f);

    EXPECT_FLOAT_EQ(Vec::Magnitude(glm::vec3(3, 4, 0)), 5.0f);
    EXPECT_FLOAT_EQ(Vec::SqrMagnitude(glm::vec3(3, 4, 0)), 25.0f);
    EXPECT_FLOAT_EQ(Vec::Distance(glm::vec3(1, 1, 1), glm::vec3(1, 1, 4)), 3.0f);
    ExpectNear(Vec::Normalized(glm::vec3(0, 0, 7)), Vec::forward);
    // A vector this short counts as zero and is not blown up to length 1.
    ExpectNear(Vec::Normalized(glm::vec3(1e-7f, 0, 0)), Vec::zero);
    ExpectNear(Vec::ClampMagnitude(glm::vec3(0, 10, 0), 2.0f), glm::vec3(0, 2, 0));
    ExpectNear(Vec::ClampMagnitude(glm::vec3(0, 1, 0), 2.0f), glm::vec3(0, 1, 0));
}

TEST(VecTest, ProjectionsReflectionAndMovement) {
    const glm::vec3 v(2, 3, 4);
    // The normal need not have length 1: 15 / 25 of (0, 5, 0) is (0, 3, 0), which is taken off v.
    ExpectNear(Vec::ProjectOnPlane(v, glm::vec3(0, 5, 0)), glm::vec3(2, 0, 4));
    // With a zero normal nothing is taken away, and projecting onto a zero vector gives zero, so
    // the two parts still add up to v.
    ExpectNear(Vec::ProjectOnPlane(v, Vec::zero), v);
    ExpectNear(Vec::Project(v, glm::vec3(0, 0, 2)), glm::vec3(0, 0, 4));
    ExpectNear(Vec::Project(v, Vec::zero), Vec::zero);
    ExpectNear(Vec::Reflect(glm::vec3(1, -1, 0), Vec::up), glm::vec3(1, 1, 0));
    ExpectNear(Vec::Scale(v, glm::vec3(2, 0, -1)), glm::vec3(4, 0, -4));
    ExpectNear(Vec::MoveTowards(Vec::zero, glm::vec3(10, 0, 0), 4.0f), glm::vec3(4, 0, 0));
    ExpectNear(Vec::MoveTowards(Vec::zero, glm::vec3(10, 0, 0), 40.0f), glm::vec3(10, 0, 0));
    ExpectNear(Vec::Lerp(Vec::zero, Vec::one, 3.0f), Vec::one);
    ExpectNear(Vec::LerpUnclamped(Vec::zero, Vec::one, 3.0f), glm::vec3(3.0f));
}

TEST(QuatTest, EulerAxesTurnTheEngineWay) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec::forward, Vec::right); // yaw: +z toward +x
    ExpectNear(Quat::Euler(90, 0, 0) * Vec::forward, Vec::down);  // pitch: nose down
    ExpectNear(Quat::Euler(0, 0, 90) * Vec::right, Vec::up);      // roll: +x toward +y
    // The axis is normalized first, so its length of 3 does not change the turn; a zero axis gives
    // no turn at all.
    ExpectNear(Quat::AngleAxis(90, glm::vec3(0, 3, 0)) * Vec::forward, Vec::right);
    ExpectSameRotation(Quat::AngleAxis(45, Vec::zero), Quat::identity);
    // Roll is applied first, then pitch, then yaw.
    glm::quat combined = Quat::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first.
    glm::quat composed = Quat::Euler(0, 40, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 50);
    ExpectSameRotation(combined, composed);
    ExpectSameRotation(Quat::Euler(glm::vec3(30, 40, 50)), combined);
}

TEST(QuatTest, EulerAnglesRoundTrip) {
    // The pitches stay within 90 degrees of level. A pitch of 100 would come back as 80 with yaw
    // and roll half a turn away, the same rotation but different numbers, and the comparison axis
    // by axis would fail.
    const glm::vec3 cases[] = {{0, 0, 0},       {10, 20, 30},       {-10, -20, -30}, {89, 0, 0},
                               {-89, 45, 10},   {89.9f, 170, -170}, {0, 359.5f, 0},  {45, 180, 90},
                               {-60, 270, 300}, {30, -720, 15},     {0.001f, 0, 0},  {5, 0, 179.9f}};
    for (const glm::vec3& degrees : cases) {
        glm::vec3 back = Quat::EulerAngles(Quat::Euler(degrees));
        for (int axis = 0; axis < 3; ++axis) {
            // Angles come back from 0 up to but not including 360, whatever went in: -10 returns
            // as 350 and -720 as 0.
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
            EXPECT_LT(AngleGap(back[axis], degrees[axis]), 2e-3f)
                << "axis " << axis << " of (" << degrees.x << ", " << degrees.y << ", " << degrees.z << ")";
        }
    }
    // Straight up or down the angles are not unique, but they still give the same rotation back.
    for (const glm::vec3& degrees : {glm::vec3(90, 30, 20), glm::vec3(-90, 10, 50), glm::vec3(270, 0, 0)}) {
        // At a pitch of 90 either way, yaw and roll turn about the same line, so many pairs give
        // one rotation; hence the rotations are compared and not the angles.
        glm::quat q = Quat::Euler(degrees);
        ExpectSameRotation(Quat::Euler(Quat::EulerAngles(q)), q, 1e-4f);
    }
    // Many random rotations come back as themselves.
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        glm::quat q = Random::rotation();
        ExpectSameRotation(Quat::Euler(Quat::EulerAngles(q)), q, 1e-5f);
    }
}

TEST(QuatTest, LookRotationOfKnownDirections) {
    ExpectSameRotation(Quat::LookRotation(Vec::forward), Quat::identity);
    ExpectSameRotation(Quat::LookRotation(glm::vec3(5, 0, 0)), Quat::Euler(0, 90, 0));
    ExpectSameRotation(Quat::LookRotation(Vec::back), Quat::Euler(0, 180, 0));
    ExpectSameRotation(Quat::LookRotation(Vec::left), Quat::Euler(0, 270, 0));
    // Equal parts down and forward make a pitch of 45 degrees, positive because positive pitch is
    // nose down.
    ExpectSameRotation(Quat::LookRotation(glm::vec3(0, -1, 1)), Quat::Euler(45, 0, 0));
    ExpectSameRotation(Quat::LookRotation(Vec::zero), Quat::identity);

    // The object's up follows the wanted up when it is square to forward.
    glm::quat banked = Quat::LookRotation(Vec::forward, Vec::right);
    ExpectNear(banked * Vec::up, Vec::right);
    ExpectNear(banked * Vec::forward, Vec::forward);

    // Looking along up still looks where asked, with no NaN.
    for (const glm::vec3& direction : {Vec::up, Vec::down, glm::vec3(0, 7, 0)}) {
        // Forward and up on one line leave the sideways axis undefined, since their cross product
        // is zero. The test asks only that forward comes out right, not which way the object
        // rolls.
        glm::quat q = Quat::LookRotation(direction, Vec::up);
        ExpectNear(q * Vec::forward, Vec::Normalized(direction));
        EXPECT_FALSE(std::isnan(q.w));
    }
}

TEST(QuatTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    // The opposite pairs are the hard ones: their cross product is zero, so it gives no axis and
    // some square one has to be chosen. For that reason only the turned vector is checked, not the
    // quaternion.
    const glm::vec3 pairs[][2] = {{Vec::forward, Vec::right},
                                  {Vec::up, glm::vec3(1, 1, 0)},
                                  {Vec::forward, Vec::back},
                                  {Vec::right, Vec::left},
                                  {glm::vec3(1, 2, 3), glm::vec3(-1, -2, -3)},
                                  {Vec::up, Vec::up}};
    for (const auto& pair : pairs) {
        glm::quat q = Quat::FromToRotation(pair[0], pair[1]);
        ExpectNear(q * Vec::Normalized(pair[0]), Vec::Normalized(pair[1]), 1e-5f);
    }
    ExpectSameRotation(Quat::FromToRotation(Vec::zero, Vec::up), Quat::identity);
}

TEST(QuatTest, RotateTowardsNeverTurnsMoreThanAsked) {
    Random::InitState(11);
    for (int i = 0; i < 300; ++i) {
        glm::quat from = Random::rotation();
        glm::quat to = Random::rotation();
        float step = Random::Range(0.0f, 60.0f);
        float total = Quat::Angle(from, to);
        glm::quat result = Quat::RotateTowards(from, to, step);
        // The small allowance covers rounding in the angle between two float quaternions.
        EXPECT_LE(Quat::Angle(from, result), step + 1e-2f);
        // It goes straight at the target: what it turned plus what is left is the whole way.
        EXPECT_NEAR(Quat::Angle(from, result) + Quat::Angle(result, to), total, 2e-2f);
        if (step >= total) ExpectSameRotation(result, to);
    }
    glm::quat to = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::RotateTowards(Quat::identity, to, 30.0f), Quat::Euler(0, 30, 0));
    // A negative step leaves the rotation where it is and does not turn it away from the target.
    ExpectSameRotation(Quat::RotateTowards(Quat::identity, to, -30.0f), Quat::identity);
    ExpectSameRotation(Quat::RotateTowards(Quat::identity, to, 500.0f), to);
}

TEST(QuatTest, SlerpLerpAndAngle) {
    glm::quat quarter = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::Slerp(Quat::identity, quarter, 0.5f), Quat::Euler(0, 45, 0));
    ExpectSameRotation(Quat::Slerp(Quat::identity, quarter, 2.0f), quarter);
    // A factor of 2 carries the quarter turn on to a half turn.
    ExpectSameRotation(Quat::SlerpUnclamped(Quat::identity, quarter, 2.0f), Quat::Euler(0, 180, 0));
    // Halfway, the straight blend agrees with Slerp by symmetry, once its result is brought back
    // to unit length.
    ExpectSameRotation(Quat::Lerp(Quat::identity, quarter, 0.5f), Quat::Euler(0, 45, 0));
    // -q is the same rotation; blending must take the short way to it.
    ExpectSameRotation(Quat::Slerp(Quat::identity, -quarter, 0.5f), Quat::Euler(0, 45, 0));
    ExpectSameRotation(Quat::Lerp(Quat::identity, -quarter, 0.5f), Quat::Euler(0, 45, 0));

    EXPECT_NEAR(Quat::Angle(Quat::identity, quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(Quat::identity, -quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(quarter, -quarter), 0.0f, 1e-3f);
    // Half of 0.01 degrees has a cosine only about 4e-9 below 1, which a float rounds to 1, so an
    // arccosine of the float dot product would give 0 here.
    EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 0, 0), Quat::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
    // The short way across zero, not 340.
    EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0)), 20.0f, 1e-3f);

    glm::quat q = Quat::Euler(20, 30, 40);
    ExpectSameRotation(q * Quat::Inverse(q), Quat::identity);
    ExpectSameRotation(Quat::Normalize(q * 3.0f), q);
    // A quaternion of length zero cannot be scaled to 1; the identity comes back in place of NaN.
    ExpectSameRotation(Quat::Normalize(glm::quat(0, 0, 0, 0)), Quat::identity);
}

TEST(ColorTest, HexParsingAndWriting) {
    struct Case {
        const char* text;
        bool valid;
        Color color;
    };
    // A valid text is "#" and exactly six or eight hex digits; with six the color is opaque, and
    // with eight the last two are the alpha. The invalid rows each break one rule: no "#", a wrong
    // count, a letter outside hex, a space.
    const Case cases[] = {
        {"#ff0000", true, Color::red},
        {"#FFFFFF", true, Color::white},
        {"#00000000", true, Color::clear},
        {"#336699cc", true, Color::FromBytes(0x33, 0x66, 0x99, 0xcc)},
        {"ff0000", false, {}},
        {"#ff000", false, {}},
        {"#ff00000", false, {}},
        {"#gg0000", false, {}},
        {"#ff 000", false, {}},
        {"", false, {}},
        {"#", false, {}},
        {"red", false, {}},
    };
    for (const Case& c : cases) {
        std::optional<Color> parsed = Color::FromHex(c.text);
        // An assertion that stops the test, because the value is read through the optional just
        // below.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(*parsed, c.color) << c.text;
        }
    }
    EXPECT_EQ(Color::FromBytes(0x33, 0x66, 0x99, 0xcc).ToHex(), "#336699cc");
    EXPECT_EQ(Color::yellow.ToHex(false), "#ffeb04");
    // 0.5 × 255 is 127.5, which rounds up to 128, hex 80.
    EXPECT_EQ((Color{2.0f, -1.0f, 0.5f, 1.0f}).ToHex(), "#ff0080ff"); // out-of-range channels clamp
    // A byte turned into a float channel and back must be the same byte, or colors would drift
    // each time they are saved.
    for (const char* text : {"#000000ff", "#0a1b2c3d", "#ffffffff", "#7f8081ff"})
        EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
}

TEST(ColorTest, ArithmeticAndHsv) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 7.0f), Color::white);
    EXPECT_EQ(Color::white * Color::red, Color::red);
    // The factor scales the alpha as well.
    EXPECT_EQ(Color::white * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Sums are not clamped, so the alpha reaches 2; ToHex clamps when writing.
    EXPECT_EQ(Color::red + Color::green, (Color{1.0f, 1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(Color::gray, Color::grey);
    EXPECT_EQ(Color::cyan.ToVec4(), glm::vec4(0, 1, 1, 1));
    EXPECT_EQ((Color{0.1f, 0.2f, 0.3f}).a, 1.0f);

    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of the color circle, so a third is green. Gray has no hue of its own, and
    // the way back must report 0 for it.
    const Case cases[] = {{0.0f, 1.0f, 1.0f, Color::red},         {1.0f / 3.0f, 1.0f, 1.0f, Color::green},
                          {2.0f / 3.0f, 1.0f, 1.0f, Color::blue}, {0.5f, 1.0f, 1.0f, Color::cyan},
                          {0.0f, 0.0f, 0.5f, Color::gray},        {5.0f / 6.0f, 1.0f, 1.0f, Color::magenta}};
    for (const Case& c : cases) {
        Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5f);
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        // Compared as angles, so that a red hue just below 1 still matches 0.
        EXPECT_LT(AngleGap(h * 360.0f, c.h * 360.0f), 1e-3f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    // The hue 13/12 wraps to 1/12, halfway from red to yellow at 1/6, so green is 0.5.
    Color orange = Color::HSVToRGB(1.0f + 1.0f / 12.0f, 1.0f, 1.0f); // hue wraps round
    EXPECT_NEAR(orange.g, 0.5f, 1e-5f);
}

// Rectangles hold their lower and left edges but not their upper and right ones, so that two rectangles side
// by side never both hold a point; overlaps of rectangles that only touch are empty.
TEST(RectTest, EdgesContainmentAndOverlap) {
    // The numbers are x, y, width and height, so the right edge is at 40 and the top at 60.
    const Rect r{10, 20, 30, 40};
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    const Case cases[] = {{{10, 20}, true},  {{39.99f, 59.99f}, true}, {{40, 30}, false},
                          {{20, 60}, false}, {{9.99f, 30}, false},     {{25, 19.99f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    // Starts exactly where r ends; the point (40, 30) on the shared edge belongs to this one
    // alone.
    const Rect right{40, 20, 10, 40};
    EXPECT_FALSE(r.Contains({40, 30}) && right.Contains({40, 30}));
    EXPECT_TRUE(right.Contains({40, 30}));

    // The common part runs from 30 to 40 across and from 50 to 60 up, which is 10 by 10.
    EXPECT_EQ(Rect::Intersect(r, Rect{30, 50, 100, 100}), (Rect{30, 50, 10, 10}));
    EXPECT_TRUE(Rect::Intersect(r, right).empty());
    // Far apart, the width would come out negative, 40 - 100, and must still read as empty.
    EXPECT_TRUE(Rect::Intersect(r, Rect{100, 100, 5, 5}).empty());
    EXPECT_EQ(Rect::MinMax(glm::vec2(1, 2), glm::vec2(4, 8)), Rect::MinMax(1, 2, 4, 8));
    EXPECT_EQ(r.max(), glm::vec2(40, 60));
    // The two share a single unit square at r's upper right corner.
    EXPECT_TRUE(r.Overlaps(Rect{39, 59, 5, 5}));
    EXPECT_FALSE(r.Overlaps(right));
}
