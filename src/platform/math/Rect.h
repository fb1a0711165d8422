#pragma once
#include <glm/glm.hpp>

// An axis-aligned rectangle given by its lower-left corner and its size: screen pixels with y up, pixels of a
// texture, interface units, or any 2D space.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The rectangle between two corners.
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    // The rectangle between two corners.
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    // Lowest x.
    float xMin() const { return x; }
    // Lowest y.
    float yMin() const { return y; }
    // Highest x.
    float xMax() const { return x + width; }
    // Highest y.
    float yMax() const { return y + height; }
    // Lower-left corner.
    glm::vec2 min() const { return {x, y}; }
    // Upper-right corner.
    glm::vec2 max() const { return {x + width, y + height}; }
    // Lower-left corner (the same as min).
    glm::vec2 position() const { return {x, y}; }
    // Width and height.
    glm::vec2 size() const { return {width, height}; }
    // Middle point.
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Whether a point lies inside. The lower and left edges belong to the rectangle, the upper and right ones
    // to its neighbours, so rectangles that share an edge never both hold a point (or a pixel centre).
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // Whether two rectangles overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // Whether the rectangle covers no area.
    bool empty() const { return width <= 0 || height <= 0; }
    // The overlap of two rectangles (empty, of zero size, when they do not overlap).
    static Rect Intersect(const Rect& a, const Rect& b) {
        glm::vec2 lo = glm::max(a.min(), b.min());
        glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
        return MinMax(lo, hi);
    }
    // Exact equality.
    bool operator==(const Rect& other) const = default;
};
