#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

// Triangle mesh data on the CPU: vertices, triangle indices, normals, colours and uv. The renderer uploads
// it when its version changes and mesh colliders rebuild their shape when they are given it again; the road
// and ground are rebuilt while driving.
class Mesh {
public:
    Mesh() = default;
    // A named, empty mesh.
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    // The mesh's name (for logs and the renderer's statistics).
    const std::string& name() const { return name_; }
    // Renames the mesh.
    void SetName(std::string name) { name_ = std::move(name); }

    // Vertex positions.
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    // Replaces the vertex positions.
    void SetVertices(std::vector<glm::vec3> vertices);
    // Triangle corners, three indices per triangle, every index naming a vertex.
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    // Replaces the triangles; an index outside the vertices is an error.
    void SetTriangles(std::vector<uint32_t> triangles);
    // Per-vertex normals (empty until set or recalculated).
    const std::vector<glm::vec3>& normals() const { return normals_; }
    // Replaces the normals (one per vertex).
    void SetNormals(std::vector<glm::vec3> normals);
    // Per-vertex colours (empty: white).
    const std::vector<Color>& colors() const { return colors_; }
    // Replaces the colours (one per vertex).
    void SetColors(std::vector<Color> colors);
    // Per-vertex texture coordinates (empty: none).
    const std::vector<glm::vec2>& uv() const { return uv_; }
    // Replaces the texture coordinates (one per vertex).
    void SetUV(std::vector<glm::vec2> uv);
    // Removes every vertex and triangle.
    void Clear();

    // Computes smooth normals from the triangles (area-weighted, per shared vertex).
    void RecalculateNormals();
    // Computes the bounds from the vertices.
    void RecalculateBounds();
    // Axis-aligned bounds in the mesh's own space (as last recalculated or set).
    const Bounds& bounds() const { return bounds_; }
    // Sets the bounds directly.
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Number of vertices.
    size_t vertexCount() const { return vertices_.size(); }
    // Grows with every change of the data; the renderer re-uploads when it differs from what it drew.
    uint64_t version() const { return version_; }

private:
    void Changed() { ++version_; }
    void CheckPerVertex(size_t count, const char* what) const;

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<glm::vec3> normals_;
    std::vector<Color> colors_;
    std::vector<glm::vec2> uv_;
    Bounds bounds_;
    uint64_t version_ = 1;
};
