/*
 * Scalar helpers that hold no state; SmoothDamp leaves its velocity with the caller. The angle
 * functions rest on Repeat: DeltaAngle uses it to find the short way round, and MoveTowardsAngle
 * and LerpAngle add that signed turn to the starting angle. Their results are not wrapped again,
 * so they may lie outside 0..360.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Mathf {

// NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A range that runs downwards works too: InverseLerp(10, 0, 2.5) is
    // 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returns target itself rather than a sum, so arrival is exact and callers can compare for
    // equality.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta so the move takes the short way: 350 towards 10 with a step of 15
    // gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // A paused frame (time scale 0) moves nothing and keeps the velocity for when time runs again.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x) that stays below 1 for positive x, so long frames remain
    // stable. At x = 1 it is 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Kept for the arrival test, because target is moved closer below when the gap exceeds
    // maxChange. With maxSpeed 10 and smoothTime 0.5, a gap of 20 is treated as 5.
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arriving past the target snaps onto it and stops, so the follower never oscillates.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: t = 0.25 becomes 0.15625, while 0.5 stays 0.5.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The Epsilon floor makes 0 equal to 0, which the strict comparison would otherwise deny.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Repeat(float t, float length) {
    // floor rounds down, so negative values wrap upwards: Repeat(-30, 360) is 330.
    float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t; that is the start of the next lap.
    if (wrapped >= length) wrapped = 0.0f;
    return Clamp(wrapped, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::fabs(t - length);
}

int RoundToInt(float value) {
    float lower = std::floor(value);
    float fraction = value - lower;
    if (fraction > 0.5f) return static_cast<int>(lower) + 1;
    if (fraction < 0.5f) return static_cast<int>(lower);
    int even = static_cast<int>(lower);
    // Only exact halves get here. For -2.5 lower is -3, which is odd, so the result is -2.
    return (even % 2 == 0) ? even : even + 1;
}

int FloorToInt(float value) {
    // A bare cast would truncate towards zero; floor first makes -0.5 give -1.
    return static_cast<int>(std::floor(value));
}

int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

float Abs(float value) {
    return std::fabs(value);
}

int Abs(int value) {
    return value < 0 ? -value : value;
}

float Min(float a, float b) {
    return a < b ? a : b;
}

int Min(int a, int b) {
    return a < b ? a : b;
}

float Max(float a, float b) {
    return a > b ? a : b;
}

int Max(int a, int b) {
    return a > b ? a : b;
}

} // namespace Mathf
