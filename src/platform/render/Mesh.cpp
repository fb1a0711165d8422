/*
 * Stores the mesh data and guards its consistency. The setters that check their input do so before
 * moving it in, so a call that throws leaves the mesh as it was. Vertices have to be set first,
 * because triangles and the per-vertex attributes are checked against the current vertex count.
 * Bounds are not updated by the setters; they keep their old value until they are recalculated,
 * set or cleared.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>

// A count of zero passes too, since an empty list means that the mesh lacks this attribute.
void Mesh::CheckPerVertex(size_t count, const char* what) const {
    if (count != 0 && count != vertices_.size())
        throw std::invalid_argument("Mesh \"" + name_ + "\": " + std::to_string(count) + " " + what +
                                    " for " + std::to_string(vertices_.size()) + " vertices");
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    // Attributes of another vertex count no longer fit; triangles are checked when they are set.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("Mesh \"" + name_ + "\": triangle index count " +
                                    std::to_string(triangles.size()) + " is not a multiple of 3");
    // With 4 vertices the indices 0 to 3 pass and 4 throws.
    for (uint32_t index : triangles)
        if (index >= vertices_.size())
            throw std::invalid_argument("Mesh \"" + name_ + "\": triangle index " + std::to_string(index) +
                                        " outside " + std::to_string(vertices_.size()) + " vertices");
    triangles_ = std::move(triangles);
    Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    CheckPerVertex(normals.size(), "normals");
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckPerVertex(colors.size(), "colours");
    colors_ = std::move(colors);
    Changed();
}

void Mesh::SetUV(std::vector<glm::vec2> uv) {
    CheckPerVertex(uv.size(), "uv coordinates");
    uv_ = std::move(uv);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    bounds_ = {};
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
    // Indices are used unchecked here, so the triangles must fit the current vertices.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Clockwise triangles face the viewer in a left-handed frame: the normal is (b - a) x (c - a).
        glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is twice as long as the triangle's area, so adding it before
        // normalising gives large faces more weight.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float length = glm::length(n);
        // A vertex without triangles, or with only degenerate ones, sums to about zero; it gets an
        // up normal instead of a division by zero.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 5 and
    // 7 give 5 to 7.
    glm::vec3 lo = vertices_.front(), hi = vertices_.front();
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}
