#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "terrain/FlattenPattern.h"

namespace {

std::vector<int> Flat(const FlattenPattern::Part& p) {
    std::vector<int> v(p.flat.begin(), p.flat.begin() + p.flatCount);
    std::sort(v.begin(), v.end());
    return v;
}
std::vector<int> Ring(const FlattenPattern::Part& p) {
    return {p.ringPositions.begin(), p.ringPositions.begin() + p.ringCount};
}
int Cell(int c, int r, int n) {
    return r * n + c;
}

TEST(FlattenPatternTest, APointAwayFromTheBordersStaysInItsOwnSegment) {
    FlattenPattern pattern(5, 5, 10);
    ASSERT_EQ(pattern.parts().size(), 1u);
    const FlattenPattern::Part& own = pattern.parts()[0];
    EXPECT_EQ(own.segmentX, 0);
    EXPECT_EQ(own.segmentZ, 0);
    EXPECT_EQ(Flat(own), (std::vector<int>{45, 54, 55, 56, 65}));
    ASSERT_EQ(own.ringCount, 16);
    // Ring position 0 is two cells below the point, 8 two above, 4 two to the left, 12 two to the right.
    EXPECT_EQ(own.ringCells[0], Cell(5, 3, 10));
    EXPECT_EQ(own.ringCells[8], Cell(5, 7, 10));
    EXPECT_EQ(own.ringCells[4], Cell(3, 5, 10));
    EXPECT_EQ(own.ringCells[12], Cell(7, 5, 10));
    EXPECT_EQ(own.ringCells[2], Cell(4, 4, 10));
    EXPECT_EQ(own.ringCells[10], Cell(6, 6, 10));
}

TEST(FlattenPatternTest, ACornerPointSpreadsOverFourSegments) {
    const int n = 10;
    FlattenPattern pattern(0, 0, n);
    ASSERT_EQ(pattern.parts().size(), 4u);
    struct Expected {
        int sx, sz;
        std::vector<int> flat;
        std::vector<int> ring;
    };
    const std::vector<Expected> expected{
        {0, 0, {Cell(0, 0, n), Cell(1, 0, n), Cell(0, 1, n)}, {8, 9, 10, 11, 12}},
        {-1, 0, {Cell(n - 1, 0, n)}, {4, 5, 6, 7}},
        {0, -1, {Cell(0, n - 1, n)}, {0, 13, 14, 15}},
        {-1, -1, {}, {1, 2, 3}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const FlattenPattern::Part& part = pattern.parts()[i];
        EXPECT_EQ(part.segmentX, expected[i].sx) << i;
        EXPECT_EQ(part.segmentZ, expected[i].sz) << i;
        std::vector<int> flat = expected[i].flat;
        std::sort(flat.begin(), flat.end());
        EXPECT_EQ(Flat(part), flat) << i;
        EXPECT_EQ(Ring(part), expected[i].ring) << i;
    }
    // Ring position 1, (-1, -2) from the point, is the diagonal segment's cell (n - 1, n - 2).
    EXPECT_EQ(pattern.parts()[3].ringCells[0], Cell(n - 1, n - 2, n));
}

TEST(FlattenPatternTest, APointTwoCellsFromEveryBorderTouchesOnlyItsOwnSegment) {
    for (int n : {7, 10, 12})
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) {
                bool inner = c >= 2 && c <= n - 3 && r >= 2 && r <= n - 3;
                FlattenPattern pattern(c, r, n); // kept alive: a range over a temporary's member dangles
                EXPECT_EQ(pattern.parts().size() == 1, inner) << n << " " << c << "," << r;
                int cells = 0;
                for (const FlattenPattern::Part& part : pattern.parts())
                    cells += part.flatCount + part.ringCount;
                EXPECT_EQ(cells, 21);
            }
}

} // namespace
