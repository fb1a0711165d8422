/*
 * Builds, converts and blends rotations, taking degrees and handing radians to glm. Euler and
 * EulerAngles are a pair and must keep the same axis order. Slerp and RotateTowards both work
 * through SlerpUnclamped, and the blends end in Normalize so that rounding does not build up. A
 * quaternion and its negative are the same rotation, so the blends and Angle have to allow for
 * either sign.
 */
#include "platform/math/Quat.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Quat {

namespace {

// Wraps an angle in degrees into [0, 360), folding the 360 that rounding can produce back to 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    // The check for 360 must follow this narrowing: -1e-9 wraps to just under 360 as a double but
    // rounds to 360 as a float.
    float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

} // namespace

glm::quat Euler(float x, float y, float z) {
    glm::quat yaw = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat pitch = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat roll = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first, so roll precedes pitch and yaw. EulerAngles takes its
    // matrix entries from this order.
    return yaw * pitch * roll;
}

glm::quat Euler(const glm::vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(const glm::quat& q) {
    double w = q.w, x = q.x, y = q.y, z = q.z;
    double norm = w * w + x * x + y * y + z * z;
    // A zero quaternion describes no rotation and would make the scale below infinite.
    if (norm == 0.0) return glm::vec3(0.0f);
    double s = 2.0 / norm; // tolerates quaternions that drifted off unit length
    // Entries m<row><column> of the rotation matrix R = Ry * Rx * Rz.
    double m00 = 1.0 - s * (y * y + z * z);
    double m02 = s * (x * z + w * y);
    double m10 = s * (x * y + w * z);
    double m11 = 1.0 - s * (x * x + z * z);
    double m12 = s * (y * z - w * x);
    double m20 = s * (x * z - w * y);
    double m22 = 1.0 - s * (x * x + y * y);
    // m12 = -sin(pitch), and the length of (m10, m11) is cos(pitch); atan2 keeps full precision near +-90.
    double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw;
    double roll;
    // Within about 0.00006 degrees of vertical, the four entries used in this branch shrink
    // towards zero and their angles would be rounding noise.
    if (cosPitch > 1e-6) {
        // m02 and m22 are the sine and cosine of yaw, both times cos(pitch); atan2 cancels that
        // shared positive factor. Roll works the same way.
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis; all of it goes to yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    return glm::vec3(WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
                     WrapDegrees(roll * kRadToDeg));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    float length = glm::length(axis);
    if (length == 0.0f) return identity;
    // glm::angleAxis expects a unit axis, so the length is divided out: {0, 5, 0} turns like {0,
    // 1, 0}.
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float forwardLength = glm::length(forward);
    if (forwardLength == 0.0f) return identity;
    glm::vec3 f = forward / forwardLength;
    // The operand order matters: y up crossed with z forward gives +x, the engine's right.
    glm::vec3 r = glm::cross(up, f);
    float rightLength = glm::length(r);
    // The length of r is that of up times the sine of the angle between up and f, so the limit
    // works for any length of up. A zero up ends here too.
    if (rightLength <= 1e-6f * glm::length(up) || rightLength == 0.0f)
        return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
    r /= rightLength;
    // This is up tilted until it is square to f. Since f and r are unit length and square to each
    // other, u needs no scaling.
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    float fromLength = glm::length(from);
    float toLength = glm::length(to);
    if (fromLength == 0.0f || toLength == 0.0f) return identity;
    glm::vec3 a = from / fromLength;
    glm::vec3 b = to / toLength;
    float cosine = glm::dot(a, b);
    // Directions within about 0.08 degrees of each other count as equal.
    if (cosine >= 1.0f - 1e-6f) return identity;
    if (cosine <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis square to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
        // If `from` lies along x, the cross product above is nearly zero and cannot be normalized,
        // so y takes its place.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    glm::vec3 axis = glm::cross(a, b);
    // s is twice the cosine of the half angle, so w is s / 2 and dividing the axis by s leaves the
    // sine of the half angle. For a quarter turn s is 1.414 and w is 0.707. Near-opposite
    // directions were handled above because s would approach zero.
    float s = std::sqrt((1.0f + cosine) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    maxDegrees = std::max(0.0f, maxDegrees);
    float angle = Angle(from, to);
    // Also catches equal rotations, so the division below never meets a zero angle. With 90
    // degrees to go and a step of 30, t is 1/3.
    if (angle <= maxDegrees) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat end = b;
    float cosine = glm::dot(a, b);
    // A negative dot product means b is on the far side; its negative is the same rotation by the
    // shorter arc.
    if (cosine < 0.0f) {
        end = -b;
        cosine = -cosine;
    }
    // For nearly equal rotations the sine below approaches zero, so a linear blend replaces the
    // division.
    if (cosine > 1.0f - 1e-6f) return Normalize(a * (1.0f - t) + end * t);
    float angle = std::acos(std::min(cosine, 1.0f));
    float sine = std::sin(angle);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. Halfway through a 90-degree turn
    // both are about 0.541.
    return Normalize(a * (std::sin((1.0f - t) * angle) / sine) + end * (std::sin(t * angle) / sine));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Mathf::Clamp01(t);
    // The same sign flip as in SlerpUnclamped. The turning rate is not constant here, being
    // fastest midway.
    glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalize(a * (1.0f - t) + end * t);
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The turn from a to b is conj(a) * b; its half angle is atan2(|xyz|, |w|), precise even for tiny turns.
    glm::quat delta = glm::conjugate(a) * b;
    float vectorLength = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // Taking |w| keeps the result at 180 or less: w = -0.5 on a unit quaternion reads as 120
    // degrees, not 240.
    return 2.0f * std::atan2(vectorLength, std::fabs(delta.w)) * Mathf::Rad2Deg;
}

glm::quat Inverse(const glm::quat& q) {
    float norm = glm::dot(q, q);
    if (norm == 0.0f) return identity;
    // norm is the squared length, so dividing by it gives a true inverse even when q is not unit
    // length.
    return glm::conjugate(q) / norm;
}

glm::quat Normalize(const glm::quat& q) {
    float length = std::sqrt(glm::dot(q, q));
    if (length == 0.0f) return identity;
    return q / length;
}

float Dot(const glm::quat& a, const glm::quat& b) {
    return glm::dot(a, b);
}

} // namespace Quat
