#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Random.h"
#include "terrain/GroundMesh.h"

namespace {

// Corner (i, j) of the grid, read from the cell that holds it.
glm::vec3 Corner(const std::vector<glm::vec3>& v, int n, int i, int j) {
    int c = std::min(i, n - 1), r = std::min(j, n - 1);
    int slot = i == c ? (j == r ? 0 : 1) : (j == r ? 2 : 4);
    return v[8 * (r * n + c) + slot];
}

struct Built {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
};

Built Make(const GroundMesh::Shape& shape, uint64_t seed) {
    Random::InitState(seed);
    Built b;
    GroundMesh::Build(shape, b.vertices, b.triangles);
    return b;
}

const GroundMesh::Shape kGrass{10, 11, 5, 15, 4, 2.2f};
const GroundMesh::Shape kDesertOneWay{12, 9, 1, 5, 1.7f, 1.8f};

TEST(GroundMeshTest, HeightsWalkInBoundedStepsFromTheFirstCorner) {
    for (const GroundMesh::Shape& shape : {kGrass, kDesertOneWay}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Built b = Make(shape, seed);
            const int n = shape.cells;
            const float step = shape.maxHeightStep + 1e-4f;
            auto h = [&](int i, int j) { return Corner(b.vertices, n, i, j).y; };
            for (int j = 0; j <= n; ++j)
                for (int i = 0; i <= n; ++i) {
                    ASSERT_GE(h(i, j), shape.minHeight);
                    ASSERT_LE(h(i, j), shape.maxHeight);
                }
            EXPECT_GE(h(0, 0), shape.minHeight + shape.maxHeightStep);
            EXPECT_LE(h(0, 0), shape.maxHeight - shape.maxHeightStep);
            for (int c = 1; c < n; ++c) {
                EXPECT_LE(std::abs(h(c + 1, 0) - h(c, 0)), step);
                EXPECT_LE(std::abs(h(c + 1, 1) - h(c, 1)), step);
            }
            for (int r = 1; r < n; ++r) {
                EXPECT_LE(std::abs(h(0, r + 1) - h(0, r)), step);
                EXPECT_LE(std::abs(h(1, r + 1) - h(1, r)), step);
            }
            for (int r = 1; r < n; ++r)
                for (int c = 1; c < n; ++c) {
                    float mean = (h(c, r) + h(c, r + 1) + h(c + 1, r)) / 3;
                    EXPECT_LE(std::abs(h(c + 1, r + 1) - mean), step) << c << "," << r;
                }
        }
    }
}

TEST(GroundMeshTest, EveryCellOwnsEightCopiesOfItsCornersAndTwoTriangles) {
    Built b = Make(kGrass, 7);
    const int n = kGrass.cells;
    ASSERT_EQ(b.vertices.size(), 8u * n * n);
    ASSERT_EQ(b.triangles.size(), 6u * n * n);
    for (int cell = 0; cell < n * n; ++cell) {
        const glm::vec3* v = &b.vertices[8 * cell];
        EXPECT_EQ(v[0], v[6]);
        EXPECT_EQ(v[1], v[3]);
        EXPECT_EQ(v[2], v[5]);
        EXPECT_EQ(v[4], v[7]);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(b.triangles[6 * cell + k], 8u * cell + k);
        // Neighbouring cells hold equal copies of the corners they share.
        int c = cell % n, r = cell / n;
        if (c + 1 < n) {
            EXPECT_EQ(v[2], b.vertices[8 * (cell + 1)]);
        }
        if (r + 1 < n) {
            EXPECT_EQ(v[1], b.vertices[8 * (cell + n)]);
        }
        // A corner moves at most the displacement sideways from its grid place.
        EXPECT_LE(std::abs(v[0].x - c * kGrass.cellWidth), kGrass.vertexOffset);
        EXPECT_LE(std::abs(v[0].z - r * kGrass.cellWidth), kGrass.vertexOffset);
    }
    EXPECT_TRUE(
        std::all_of(b.triangles.begin() + 6 * n * n, b.triangles.end(), [](uint32_t t) { return t == 0; }));
}

TEST(GroundMeshTest, StitchedEdgesCoincideExactlyWithTheirNeighboursInTheWorld) {
    const int n = kGrass.cells;
    const float size = kGrass.cells * kGrass.cellWidth;
    // A segment built between four existing neighbours takes over all four of their edges.
    Built middle = Make(kGrass, 99);
    std::vector<glm::vec3> bottom, left, top, right;
    Built below = Make(kGrass, 2), leftOf = Make(kGrass, 3), above = Make(kGrass, 4),
          rightOf = Make(kGrass, 5);
    GroundMesh::EdgeVertices(below.vertices, n, 3, bottom);
    GroundMesh::EdgeVertices(leftOf.vertices, n, 4, left);
    GroundMesh::EdgeVertices(above.vertices, n, 1, top);
    GroundMesh::EdgeVertices(rightOf.vertices, n, 2, right);
    std::vector<glm::vec3> before = middle.vertices;
    GroundMesh::Stitch(middle.vertices, n, size, bottom, left, top, right);

    std::vector<glm::vec3> own;
    const glm::vec3 origin(1100, 0, -330);
    auto world = [&](glm::vec3 segmentOrigin, glm::vec3 local) { return segmentOrigin + local; };
    struct Seam {
        int ownSide;
        const std::vector<glm::vec3>* theirs;
        glm::vec3 theirOrigin;
    };
    for (Seam seam :
         {Seam{1, &bottom, origin + glm::vec3(0, 0, -size)}, Seam{2, &left, origin + glm::vec3(-size, 0, 0)},
          Seam{3, &top, origin + glm::vec3(0, 0, size)}, Seam{4, &right, origin + glm::vec3(size, 0, 0)}}) {
        GroundMesh::EdgeVertices(middle.vertices, n, seam.ownSide, own);
        for (int k = 0; k < 2 * n; ++k) {
            // Corner cells are stitched twice; the later edge (left after bottom, right after top) wins
            // there.
            bool corner = (k == 0 || k == 2 * n - 1);
            if (corner && (seam.ownSide == 1 || seam.ownSide == 3)) continue;
            EXPECT_EQ(world(origin, own[k]), world(seam.theirOrigin, (*seam.theirs)[k]))
                << seam.ownSide << " " << k;
        }
    }
    // Only edge cells change; an inner cell keeps its drawn vertices.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(middle.vertices[8 * (3 * n + 3) + k], before[8 * (3 * n + 3) + k]);
}

TEST(GroundMeshTest, ShortEdgesAreNotStitched) {
    Built b = Make(kGrass, 11);
    std::vector<glm::vec3> before = b.vertices;
    std::vector<glm::vec3> one{glm::vec3(1, 2, 3)};
    GroundMesh::Stitch(b.vertices, kGrass.cells, 110, one, {}, one, {});
    EXPECT_EQ(b.vertices, before);
}

} // namespace
