#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class SmoothSquare;

// The vertex layout of one ground segment and the arithmetic on it: n x n square cells of width w, eight
// vertices per cell (slots 0 A, 1 B, 2 C, 3 B, 4 D, 5 C, 6 A, 7 D for the corners A lower-left, B upper-left,
// C lower-right, D upper-right) and two triangles per cell, in the segment's local frame. Every cell owns its
// vertices, so each face of the hills is shaded flat.
class GroundMesh {
public:
    // The random hills and tilt of a segment.
    struct Shape {
        int cells = 10;            // n cells along each side
        float cellWidth = 11;      // w
        float minHeight = 5;       // lowest corner
        float maxHeight = 15;      // highest corner
        float maxHeightStep = 4;   // largest step between a corner and the corners it is drawn from
        float vertexOffset = 2.2f; // largest sideways displacement of a corner
    };

    // Draws the corner heights as a bounded random walk (from the first corner along the first row and the
    // first column, every other corner from the mean of its three earlier neighbours) and the sideways
    // displacement of every corner, then writes the 8 n^2 vertices and the 6 n^2 triangle indices.
    static void Build(const Shape& shape, std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles);

    // The 2n vertices of one edge of a segment, two per cell in cell order: side 1 low z (A, C), 2 low x
    // (A, B), 3 high z (B, D), 4 high x (C, D).
    static void EdgeVertices(std::span<const glm::vec3> vertices, int cells, int side,
                             std::vector<glm::vec3>& out);

    // Overwrites this segment's edge vertices with the neighbours' edges (given as their EdgeVertices, in
    // their own frames; an edge of at most one vertex is skipped), in the order bottom, top, right, left, so
    // that the seams close exactly. segmentSize is w x n.
    static void Stitch(std::vector<glm::vec3>& vertices, int cells, float segmentSize,
                       std::span<const glm::vec3> bottomSide, std::span<const glm::vec3> leftSide,
                       std::span<const glm::vec3> topSide, std::span<const glm::vec3> rightSide);

    // Presses whole cells down to height and the ring cells' listed vertices too, switching each ring cell's
    // diagonal as it asks.
    static void Flatten(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles,
                        std::span<const int> flatSquares, std::span<const SmoothSquare> smoothSquares,
                        float height);

    // The six triangle indices of cell i over its usual diagonal (A-B-C, B-D-C) or the other (B-D-A, D-C-A).
    static void WriteCellTriangles(std::span<uint32_t> triangles, int cell, bool invert);
};
