#pragma once

#include <limits>

// Scalar helpers for gameplay code: clamping, interpolation, angles in degrees and rounding.
namespace Mathf {

// The ratio of a circle's circumference to its diameter.
inline constexpr float PI = 3.14159265358979f;
// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = PI / 180.0f;
// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal); the floor used by Approximately.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
// Positive infinity, e.g. an unlimited maximum speed for SmoothDamp.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// value limited to [min, max].
float Clamp(float value, float min, float max);
// value limited to [min, max].
int Clamp(int value, int min, int max);
// value limited to [0, 1].
float Clamp01(float value);
// Linear blend from a to b with t limited to [0, 1].
float Lerp(float a, float b, float t);
// Linear blend from a to b; t outside [0, 1] extrapolates.
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, limited to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float value);
// current moved towards target by at most maxDelta, never past it (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Like MoveTowards, for angles in degrees, going the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Like Lerp, for angles in degrees, going the short way round.
float LerpAngle(float a, float b, float t);
// Spring-damper follow of target that never overshoots; velocity is kept between calls by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// Hermite ease from `from` to `to` with t limited to [0, 1].
float SmoothStep(float from, float to, float t);
// Whether a and b are equal within a relative tolerance of one millionth (and a tiny absolute floor).
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);
// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
// Nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float value);
// Largest integer not above value.
int FloorToInt(float value);
// Smallest integer not below value.
int CeilToInt(float value);
// Absolute value.
float Abs(float value);
// Absolute value.
int Abs(int value);
// Smaller of a and b.
float Min(float a, float b);
// Smaller of a and b.
int Min(int a, int b);
// Larger of a and b.
float Max(float a, float b);
// Larger of a and b.
int Max(int a, int b);

} // namespace Mathf
