/*
 * Builds the vertices and triangle indices of a square ground segment and then reshapes them in
 * place. Build draws random corner heights into a temporary grid and writes eight vertices and six
 * indices per cell. Stitch and Flatten change those arrays without resizing them, so Build has to
 * run first. EdgeVertices copies a border out as corner pairs, in the same order in which Stitch
 * reads a neighbour's pairs. Stitch replaces whole border points, heights included, so running it
 * after Flatten would undo flattening along that border.
 */
#include "terrain/GroundMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Random.h"
#include "road/SmoothSquare.h"

namespace {

// Slots of the eight vertices of a cell that hold each corner.
constexpr int kA0 = 0, kA1 = 6, kB0 = 1, kB1 = 3, kC0 = 2, kC1 = 5, kD0 = 4, kD1 = 7;

// The grid of corners of one segment while it is drawn: (n + 1) x (n + 1) heights and displacements.
class CornerGrid {
public:
    explicit CornerGrid(const GroundMesh::Shape& shape)
        : shape_(shape), side_(static_cast<size_t>(shape.cells) + 1), height_(side_ * side_),
          offset_(side_ * side_) {}

    float& h(int i, int j) { return height_[Index(i, j)]; }
    float Clamp(float v) const { return std::clamp(v, shape_.minHeight, shape_.maxHeight); }
    // A height drawn within one step of v, kept in the biome's range.
    float Near(float v) const {
        // The clamp follows the draw, so near a limit many draws land exactly on minHeight or
        // maxHeight.
        return Clamp(Random::Range(v - shape_.maxHeightStep, v + shape_.maxHeightStep));
    }
    // The sideways displacement of a corner that has just got its height: dx, then dz. Kept to whole
    // 1/256 m, so that a corner shifted by a segment size into a neighbour's frame and added to either
    // segment's position gives the very same world point: stitched seams close without a hairline gap.
    void Displace(int i, int j) {
        const float o = shape_.vertexOffset;
        float dx = Random::Range(-o, o);
        float dz = Random::Range(-o, o);
        // Truncation goes toward zero, so the result never exceeds vertexOffset: 0.3 gives 76.8,
        // then 76, then 0.296875.
        offset_[Index(i, j)] = {std::trunc(dx * 256) / 256, std::trunc(dz * 256) / 256};
    }
    // The point is in the segment's own frame, with i counting along x and j along z.
    glm::vec3 Corner(int i, int j) const {
        const size_t k = Index(i, j);
        const float w = shape_.cellWidth;
        return {static_cast<float>(i) * w + offset_[k].x, height_[k],
                static_cast<float>(j) * w + offset_[k].y};
    }

private:
    size_t Index(int i, int j) const { return static_cast<size_t>(j) * side_ + static_cast<size_t>(i); }
    // Held by reference, so the shape must outlive the grid.
    const GroundMesh::Shape& shape_;
    // Must stay declared before the two vectors, because their initial sizes are computed from it.
    size_t side_;
    std::vector<float> height_;
    std::vector<glm::vec2> offset_;
};

size_t Slot(int cell, int k) {
    return 8 * static_cast<size_t>(cell) + static_cast<size_t>(k);
}

// A corner sits in two slots of its cell, one for each triangle that may use it; writing just one
// would tear the cell open.
void Overwrite(std::vector<glm::vec3>& vertices, int cell, int slot0, int slot1, glm::vec3 value) {
    vertices[Slot(cell, slot0)] = value;
    vertices[Slot(cell, slot1)] = value;
}

} // namespace

// Visits cells row by row so that each step draws only the corners no earlier cell has set: four
// for the first cell, two along the first row and first column, one elsewhere.
void GroundMesh::Build(const Shape& shape, std::vector<glm::vec3>& vertices,
                       std::vector<uint32_t>& triangles) {
    const int n = shape.cells;
    const float step = shape.maxHeightStep;
    CornerGrid grid(shape);

    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (c == 0 && r == 0) {
                // Staying one step away from both limits keeps the three neighbours in range
                // without a clamp: with limits 0 and 10 and step 2, u is 2 to 8 and they are 0 to
                // 10. The range must therefore span at least two steps.
                const float u = Random::Range(shape.minHeight + step, shape.maxHeight - step);
                grid.h(0, 0) = u;
                grid.h(0, 1) = Random::Range(u - step, u + step);
                grid.h(1, 1) = Random::Range(u - step, u + step);
                grid.h(1, 0) = Random::Range(u - step, u + step);
                grid.Displace(0, 0);
                grid.Displace(0, 1);
                grid.Displace(1, 1);
                grid.Displace(1, 0);
            } else if (r == 0) {
                grid.h(c + 1, 1) = grid.Near(grid.h(c, 1));
                grid.h(c + 1, 0) = grid.Near(grid.h(c, 0));
                grid.Displace(c + 1, 1);
                grid.Displace(c + 1, 0);
            } else if (c == 0) {
                grid.h(0, r + 1) = grid.Near(grid.h(0, r));
                grid.h(1, r + 1) = grid.Near(grid.h(1, r));
                grid.Displace(0, r + 1);
                grid.Displace(1, r + 1);
            } else {
                // The step limits the distance from the mean, not from each neighbour: heights 3,
                // 4 and 8 give mean 5, so with step 2 the new corner is 3 to 7 before clamping and
                // may lie 5 below the highest.
                const float mean = (grid.h(c, r) + grid.h(c, r + 1) + grid.h(c + 1, r)) / 3;
                grid.h(c + 1, r + 1) = grid.Near(mean);
                grid.Displace(c + 1, r + 1);
            }
        }
    }

    const auto cellCount = static_cast<size_t>(n) * static_cast<size_t>(n);
    // Old contents need no clearing, since the loop below writes all eight slots of every cell.
    vertices.resize(8 * cellCount);
    // Six indices per cell and nothing more: trailing zero indices would only add degenerate triangles that
    // cost the collider's search tree eight times the build time of the real ones.
    triangles.assign(6 * cellCount, 0);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int cell = r * n + c;
            const glm::vec3 a = grid.Corner(c, r), b = grid.Corner(c, r + 1), cc = grid.Corner(c + 1, r),
                            d = grid.Corner(c + 1, r + 1);
            glm::vec3* v = &vertices[Slot(cell, 0)];
            v[kA0] = a, v[kB0] = b, v[kC0] = cc, v[kB1] = b, v[kD0] = d, v[kC1] = cc, v[kA1] = a, v[kD1] = d;
            WriteCellTriangles(triangles, cell, false);
        }
    }
}

// Side 1 is the row at z 0, 2 the column at x 0, 3 the last row, and any other value the last
// column. Each cell gives two corners in rising order, so inner corners appear twice: three cells
// give 0, 1, 1, 2, 2, 3.
void GroundMesh::EdgeVertices(std::span<const glm::vec3> vertices, int cells, int side,
                              std::vector<glm::vec3>& out) {
    const int n = cells;
    out.resize(2 * static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        int cell = 0, first = 0, second = 0;
        switch (side) {
        case 1:
            cell = k, first = kA0, second = kC0;
            break;
        case 2:
            cell = k * n, first = kA0, second = kB0;
            break;
        case 3:
            cell = (n - 1) * n + k, first = kB0, second = kD0;
            break;
        default:
            cell = k * n + n - 1, first = kC0, second = kD0;
            break;
        }
        out[2 * static_cast<size_t>(k)] = vertices[Slot(cell, first)];
        out[2 * static_cast<size_t>(k) + 1] = vertices[Slot(cell, second)];
    }
}

// Each span holds the facing edge of the neighbour on that side, in that neighbour's frame; the
// shift by one segment size brings it into this one. An empty span leaves its side as it is. Where
// two sides meet in a corner, the later block wins, so the left edge is applied over the bottom
// and top ones.
void GroundMesh::Stitch(std::vector<glm::vec3>& vertices, int cells, float segmentSize,
                        std::span<const glm::vec3> bottomSide, std::span<const glm::vec3> leftSide,
                        std::span<const glm::vec3> topSide, std::span<const glm::vec3> rightSide) {
    const int n = cells;
    const float s = segmentSize;
    // An edge covers as many cells as it holds pairs, never more than this segment has along the edge.
    auto covered = [n](std::span<const glm::vec3> edge) {
        return edge.size() > 1 ? std::min(static_cast<int>(edge.size() / 2), n) : 0;
    };
    for (int k = 0; k < covered(bottomSide); ++k) {
        const glm::vec3 shift(0, 0, -s);
        Overwrite(vertices, k, kA0, kA1, bottomSide[2 * k] + shift);
        Overwrite(vertices, k, kC0, kC1, bottomSide[2 * k + 1] + shift);
    }
    for (int k = 0; k < covered(topSide); ++k) {
        const glm::vec3 shift(0, 0, s);
        Overwrite(vertices, (n - 1) * n + k, kB0, kB1, topSide[2 * k] + shift);
        Overwrite(vertices, (n - 1) * n + k, kD0, kD1, topSide[2 * k + 1] + shift);
    }
    for (int k = 0; k < covered(rightSide); ++k) {
        const glm::vec3 shift(s, 0, 0);
        Overwrite(vertices, k * n + n - 1, kC0, kC1, rightSide[2 * k] + shift);
        Overwrite(vertices, k * n + n - 1, kD0, kD1, rightSide[2 * k + 1] + shift);
    }
    for (int k = 0; k < covered(leftSide); ++k) {
        const glm::vec3 shift(-s, 0, 0);
        Overwrite(vertices, k * n, kA0, kA1, leftSide[2 * k] + shift);
        Overwrite(vertices, k * n, kB0, kB1, leftSide[2 * k + 1] + shift);
    }
}

// Only y changes, so corners keep their sideways displacement. Flat cells are levelled in all
// eight slots and keep their diagonal.
void GroundMesh::Flatten(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles,
                         std::span<const int> flatSquares, std::span<const SmoothSquare> smoothSquares,
                         float height) {
    for (int f : flatSquares)
        for (int k = 0; k < 8; ++k)
            vertices[Slot(f, k)].y = height;
    for (const SmoothSquare& ring : smoothSquares) {
        const int s = ring.GetSquare();
        // These are slot numbers 0 to 7 within the cell, so a corner is lowered for both triangles
        // only when both its slots are listed.
        for (int k : ring.GetVertices())
            vertices[Slot(s, k)].y = height;
        WriteCellTriangles(triangles, s, ring.GetInvertTriangles());
    }
}

// The usual pattern splits the cell along the B-C diagonal, the inverted one along A-D, with the
// same winding. Either way the two triangles share no vertex. For cell 2 the base is 16, giving 16
// to 21 or 17, 20, 16, 23, 21, 22. All six indices are replaced, so passing false also restores an
// inverted cell.
void GroundMesh::WriteCellTriangles(std::span<uint32_t> triangles, int cell, bool invert) {
    static constexpr uint32_t kUsual[6] = {0, 1, 2, 3, 4, 5};
    static constexpr uint32_t kInverted[6] = {1, 4, 0, 7, 5, 6};
    const uint32_t* pattern = invert ? kInverted : kUsual;
    const auto base = static_cast<uint32_t>(8 * cell);
    uint32_t* t = &triangles[6 * static_cast<size_t>(cell)];
    for (int k = 0; k < 6; ++k)
        t[k] = base + pattern[k];
}
