#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Vector helpers in the engine's frame: y up, z forward, x right (left-handed), angles in degrees.
namespace Vec {

// (0, 0, 0).
inline constexpr glm::vec3 zero{0.0f, 0.0f, 0.0f};
// (1, 1, 1).
inline constexpr glm::vec3 one{1.0f, 1.0f, 1.0f};
// (0, 1, 0).
inline constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
// (0, -1, 0).
inline constexpr glm::vec3 down{0.0f, -1.0f, 0.0f};
// (0, 0, 1).
inline constexpr glm::vec3 forward{0.0f, 0.0f, 1.0f};
// (0, 0, -1).
inline constexpr glm::vec3 back{0.0f, 0.0f, -1.0f};
// (1, 0, 0).
inline constexpr glm::vec3 right{1.0f, 0.0f, 0.0f};
// (-1, 0, 0).
inline constexpr glm::vec3 left{-1.0f, 0.0f, 0.0f};

// Linear blend from a to b with t limited to [0, 1].
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
// Linear blend from a to b of 2D points with t limited to [0, 1].
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
// Linear blend from a to b; t outside [0, 1] extrapolates.
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
// Linear blend from a to b of 2D points; t outside [0, 1] extrapolates.
glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t);
// current moved in a straight line towards target by at most maxDistanceDelta, never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
// 2D point moved in a straight line towards target by at most maxDistanceDelta, never past it.
glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta);
// Unsigned angle between the directions in degrees, [0, 180]; 0 when either is (nearly) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Unsigned angle between 2D directions in degrees, [0, 180]; 0 when either is (nearly) zero.
float Angle(const glm::vec2& from, const glm::vec2& to);
// Angle from `from` to `to` in degrees, positive when turning about axis the engine's positive way.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// Distance between two points.
float Distance(const glm::vec3& a, const glm::vec3& b);
// Distance between two 2D points.
float Distance(const glm::vec2& a, const glm::vec2& b);
// Length of v.
float Magnitude(const glm::vec3& v);
// Length of a 2D vector.
float Magnitude(const glm::vec2& v);
// Squared length of v (cheap, for comparisons).
float SqrMagnitude(const glm::vec3& v);
// Squared length of a 2D vector.
float SqrMagnitude(const glm::vec2& v);
// v scaled to length 1; zero when v is shorter than 1e-5.
glm::vec3 Normalized(const glm::vec3& v);
// 2D vector scaled to length 1; zero when it is shorter than 1e-5.
glm::vec2 Normalized(const glm::vec2& v);
// v shortened to at most maxLength, direction kept.
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
// 2D vector shortened to at most maxLength, direction kept.
glm::vec2 ClampMagnitude(const glm::vec2& v, float maxLength);
// v with its part along planeNormal removed; v itself when the normal is (nearly) zero.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
// The part of v along onNormal; zero when onNormal is (nearly) zero.
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
// Component-wise product.
glm::vec3 Scale(const glm::vec3& a, const glm::vec3& b);
// Spring-damper follow of target that never overshoots; velocity is kept between calls by the caller.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
// inDirection mirrored off the surface with the given (unit) normal.
glm::vec3 Reflect(const glm::vec3& inDirection, const glm::vec3& normal);
// 2D direction mirrored off a line with the given (unit) normal.
glm::vec2 Reflect(const glm::vec2& inDirection, const glm::vec2& normal);

} // namespace Vec
