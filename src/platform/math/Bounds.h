#pragma once
#include <glm/glm.hpp>

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    // The box from its two corners.
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // Lowest corner.
    glm::vec3 min() const { return center - extents; }
    // Highest corner.
    glm::vec3 max() const { return center + extents; }
    // Full size along each axis.
    glm::vec3 size() const { return extents * 2.0f; }
    // Grows the box to hold a point.
    void Encapsulate(glm::vec3 point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }
    // Grows the box to hold another box.
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    // Whether a point lies inside or on the box.
    bool Contains(glm::vec3 p) const {
        glm::vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    // Whether two boxes overlap.
    bool Intersects(const Bounds& o) const {
        glm::vec3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // The box around this box after a transform (the world bounds of a mesh).
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
        glm::mat3 a = glm::mat3(m);
        glm::vec3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
        return {c, e};
    }
};
