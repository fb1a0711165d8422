/*
 * These vector helpers are plain functions that keep no state of their own; SmoothDamp carries its
 * velocity in a variable the caller owns. Where the 2D and 3D versions need more than one line of
 * arithmetic, both forward to one template in the unnamed namespace, so a change there reaches
 * both. Inputs without a usable direction get a fixed answer (zero, or the input itself) instead
 * of a division by a length near zero.
 */
#include "platform/math/Vec.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Vec {

namespace {

// Below this length a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
// Below this squared length a plane normal or projection axis has no usable direction.
constexpr float kSqrEpsilon = 1e-15f;

// From (0, 0) towards (3, 4) with a step of 2, the squared distance 25 exceeds 4, so the result is
// (0.6, 0.8) * 2 = (1.2, 1.6). With a step of 5 the target itself is returned, free of rounding. A
// negative step never snaps and moves away from the target.
template <typename V> V MoveTowardsImpl(const V& current, const V& target, float maxDistanceDelta) {
    V toTarget = target - current;
    float sqrDistance = glm::dot(toTarget, toTarget);
    // The zero test stands apart from the step test because a negative step skips the latter, and
    // the division below would then be 0 / 0.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <typename V> float AngleImpl(const V& from, const V& to) {
    // One square root of the product of both squared lengths equals the product of the lengths.
    // For (1, 0) and (1, 1) it is sqrt(1 * 2) = 1.414, the cosine is 0.707 and the angle 45
    // degrees.
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kSqrEpsilon) return 0.0f;
    // Rounding can push the quotient of parallel vectors slightly past 1, where acos would return
    // NaN.
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

template <typename V> V NormalizedImpl(const V& v) {
    float length = std::sqrt(glm::dot(v, v));
    // A NaN length fails this comparison too and ends up as the zero vector.
    if (length > kNormalizeEpsilon) return v / length;
    return V(0.0f);
}

template <typename V> V ClampMagnitudeImpl(const V& v, float maxLength) {
    float sqrLength = glm::dot(v, v);
    // Comparing squares spares short vectors the square root. A zero vector never passes the test,
    // so it is never divided by its length.
    if (sqrLength > maxLength * maxLength) return v / std::sqrt(sqrLength) * maxLength;
    return v;
}

} // namespace

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    return AngleImpl(from, to);
}

float Angle(const glm::vec2& from, const glm::vec2& to) {
    return AngleImpl(from, to);
}

// Only the sign of the axis test matters, so axis need not have length 1. From forward to right
// about up, the cross product is (0, 1, 0), the side is 1 and the result +90; swapping the two
// gives -90. A side of zero counts as positive, so opposite directions give 180.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    float unsignedAngle = Angle(from, to);
    float side = glm::dot(axis, glm::cross(from, to));
    return side < 0.0f ? -unsignedAngle : unsignedAngle;
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return Magnitude(a - b);
}

float Distance(const glm::vec2& a, const glm::vec2& b) {
    return Magnitude(a - b);
}

float Magnitude(const glm::vec3& v) {
    return std::sqrt(glm::dot(v, v));
}

float Magnitude(const glm::vec2& v) {
    return std::sqrt(glm::dot(v, v));
}

float SqrMagnitude(const glm::vec3& v) {
    return glm::dot(v, v);
}

float SqrMagnitude(const glm::vec2& v) {
    return glm::dot(v, v);
}

glm::vec3 Normalized(const glm::vec3& v) {
    return NormalizedImpl(v);
}

glm::vec2 Normalized(const glm::vec2& v) {
    return NormalizedImpl(v);
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}

glm::vec2 ClampMagnitude(const glm::vec2& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    float sqrLength = glm::dot(planeNormal, planeNormal);
    if (sqrLength < kSqrEpsilon) return v;
    // Dividing by the squared length lets the normal have any usable length: (1, 2, 3) against (0,
    // 2, 0) gives 4 / 4 = 1, and taking away one normal leaves (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
    float sqrLength = glm::dot(onNormal, onNormal);
    if (sqrLength < kSqrEpsilon) return zero;
    return onNormal * (glm::dot(v, onNormal) / sqrLength);
}

glm::vec3 Scale(const glm::vec3& a, const glm::vec3& b) {
    return a * b;
}

// Steps a critically damped spring, with decay standing in for exp(-x). With smoothTime 0.5 and
// deltaTime 0.25, omega is 4, x is 1 and decay is 0.368. From rest at 0 towards 10 with no speed
// limit in play, change is -10 and temp -10, so the output is 10 - 20 * 0.368 = 2.63 and the
// velocity 14.7.
glm::vec3 SmoothDamp(const glm::vec3& current, glm::vec3 const& targetIn, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
    // A paused frame (time scale 0) moves nothing and keeps the velocity for when time runs again.
    if (!(deltaTime > 0.0f)) return current;
    // The lower limit keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Speed is limited by shortening the gap the spring sees; the working target is then rebuilt
    // from the shortened gap, while the arrival test below still uses targetIn.
    glm::vec3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    glm::vec3 target = current - change;
    // This needs the velocity from before the step, so it must come ahead of the line that
    // overwrites it.
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Arriving past the target snaps onto it and stops, so the follower never oscillates.
    if (glm::dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        velocity = zero;
    }
    return output;
}

// The normal must have length 1, since its length enters the result squared; its sign does not
// matter. (1, -1, 0) off (0, 1, 0) has a dot product of -1 and becomes (1, 1, 0).
glm::vec3 Reflect(const glm::vec3& inDirection, const glm::vec3& normal) {
    return inDirection - 2.0f * glm::dot(normal, inDirection) * normal;
}

glm::vec2 Reflect(const glm::vec2& inDirection, const glm::vec2& normal) {
    return inDirection - 2.0f * glm::dot(normal, inDirection) * normal;
}

} // namespace Vec
