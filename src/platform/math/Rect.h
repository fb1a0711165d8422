#pragma once
#include <glm/vec2.hpp>

// An axis-aligned rectangle given by its lower-left corner and its size (screen pixels with y up, or any 2D
// space).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The rectangle between two corners.
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    // Lowest x.
    float xMin() const { return x; }
    // Lowest y.
    float yMin() const { return y; }
    // Highest x.
    float xMax() const { return x + width; }
    // Highest y.
    float yMax() const { return y + height; }
    // Lower-left corner.
    glm::vec2 position() const { return {x, y}; }
    // Width and height.
    glm::vec2 size() const { return {width, height}; }
    // Middle point.
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Whether a point lies inside (lower and left edges included, upper and right excluded).
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // Whether two rectangles overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // Exact equality.
    bool operator==(const Rect& other) const = default;
};
