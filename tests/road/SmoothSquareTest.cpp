#include <vector>

#include <gtest/gtest.h>

#include "road/SmoothSquare.h"

namespace {

std::vector<int> Vertices(const SmoothSquare& square) {
    return {square.GetVertices().begin(), square.GetVertices().end()};
}

TEST(SmoothSquareTest, RingPositionsOutsideTheRingKeepNoVertexList) {
    for (int ring : {-1, 16}) {
        SmoothSquare square(42, ring, 30);
        EXPECT_TRUE(square.GetVertices().empty()) << ring;
        EXPECT_FALSE(square.GetInvertTriangles()) << ring;
        EXPECT_EQ(square.GetSquare(), 42);
    }
}

TEST(SmoothSquareTest, EachRingCellPressesDownTheCornersItSharesWithTheFlatCells) {
    // Slots: 0 A, 1 B, 2 C, 3 B, 4 D, 5 C, 6 A, 7 D. A cell below the flat strip shares its top edge (B, D),
    // a corner cell only one corner, the cells diagonal to the centre two edges.
    const std::vector<std::vector<int>> expected{
        {1, 3, 4, 7}, {4, 7}, {1, 3, 4, 2, 5, 7}, {4, 7}, {2, 4, 5, 7}, {2, 5}, {0, 2, 5, 4, 6, 7}, {2, 5},
        {0, 2, 5, 6}, {0, 6}, {1, 3, 0, 2, 5, 6}, {0, 6}, {0, 1, 3, 6}, {1, 3}, {0, 1, 3, 4, 6, 7}, {1, 3},
    };
    for (int ring = 0; ring < 16; ++ring)
        EXPECT_EQ(Vertices(SmoothSquare(ring, ring, 0)), expected[ring]) << ring;
}

TEST(SmoothSquareTest, OnlySomeRingCellsTurnTheirDiagonalAndOnlyOnRightBends) {
    const std::vector<int> turning{0, 1, 3, 4, 5, 6, 13, 14, 15};
    for (int ring = 0; ring < 16; ++ring) {
        bool turns = std::find(turning.begin(), turning.end(), ring) != turning.end();
        EXPECT_EQ(SmoothSquare(0, ring, 0.1f).GetInvertTriangles(), turns) << ring;
        EXPECT_FALSE(SmoothSquare(0, ring, 0).GetInvertTriangles()) << ring;
        EXPECT_FALSE(SmoothSquare(0, ring, -45).GetInvertTriangles()) << ring;
    }
}

} // namespace
