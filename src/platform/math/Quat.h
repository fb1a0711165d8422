#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Rotation helpers in the engine's frame (y up, z forward, x right, left-handed), angles in degrees.
// A positive angle about an axis turns the next axis along: about y, +z turns toward +x; about x, +z
// turns toward -y (nose down); about z, +x turns toward +y.
namespace Quat {

// The rotation that leaves everything where it is.
inline constexpr glm::quat identity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation by Euler angles in degrees, applied about z first, then x, then y (R = Ry * Rx * Rz).
glm::quat Euler(float x, float y, float z);
// Rotation by the Euler angles (x, y, z) in degrees, applied about z first, then x, then y.
glm::quat Euler(const glm::vec3& degrees);
// Euler angles of q in degrees, each in [0, 360); Euler(EulerAngles(q)) gives q back. At a pitch of
// exactly +-90 degrees the roll is folded into the yaw and reported as 0.
glm::vec3 EulerAngles(const glm::quat& q);
// Rotation of `degrees` about axis (any length); identity for a zero axis.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible; identity for a
// zero forward, and the shortest turn from +z when forward is parallel to up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
// Shortest rotation that turns direction `from` into direction `to`; identity when either is zero.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// from turned towards to by at most maxDegrees (a negative step counts as 0), never past to.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Spherical blend along the shorter arc with t limited to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical blend along the shorter arc; t outside [0, 1] keeps turning at the same rate.
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Linear blend along the shorter arc, normalized, with t limited to [0, 1] (cheaper than Slerp).
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
// Angle in degrees of the turn from a to b, [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);
// The opposite rotation.
glm::quat Inverse(const glm::quat& q);
// q scaled to unit length; identity for a zero quaternion.
glm::quat Normalize(const glm::quat& q);
// Four-component dot product.
float Dot(const glm::quat& a, const glm::quat& b);

} // namespace Quat
