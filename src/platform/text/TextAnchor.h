#pragma once

// The nine ways to align text or children in a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 for left, 0.5 for centre, 1 for right alignment.
inline float HorizontalFraction(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3 * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower alignment (measured downwards from the top).
inline float VerticalFraction(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3 * 0.5f;
}
