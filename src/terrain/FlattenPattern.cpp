#include "terrain/FlattenPattern.h"

namespace {

struct Offset {
    int dx, dz;
};

// The flat cells: the point's cell, then below, left, above and right of it.
constexpr std::array<Offset, 5> kFlat{{{0, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

// The ring around them by ring position, starting two cells below the point and going round clockwise
// seen from above.
constexpr std::array<Offset, 16> kRing{{{0, -2},
                                        {-1, -2},
                                        {-1, -1},
                                        {-2, -1},
                                        {-2, 0},
                                        {-2, 1},
                                        {-1, 1},
                                        {-1, 2},
                                        {0, 2},
                                        {1, 2},
                                        {1, 1},
                                        {2, 1},
                                        {2, 0},
                                        {2, -1},
                                        {1, -1},
                                        {1, -2}}};

// Which segment a column or row falls in (-1 before this one, 1 after), and its place in that segment.
int SegmentOf(int v, int cells) {
    return v < 0 ? -1 : (v >= cells ? 1 : 0);
}
int Wrap(int v, int cells) {
    return ((v % cells) + cells) % cells;
}
} // namespace

FlattenPattern::FlattenPattern(int column, int row, int cells) {
    // Claim the parts in their reporting order, so that the parts list reads own, sides, diagonal.
    constexpr std::array<Offset, 9> kOrder{
        {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    auto touches = [&](int sx, int sz) {
        auto in = [&](Offset o) {
            return SegmentOf(column + o.dx, cells) == sx && SegmentOf(row + o.dz, cells) == sz;
        };
        for (Offset o : kFlat)
            if (in(o)) return true;
        for (Offset o : kRing)
            if (in(o)) return true;
        return false;
    };
    for (Offset s : kOrder)
        if (touches(s.dx, s.dz)) PartAt(s.dx, s.dz);

    for (Offset o : kFlat) {
        const int c = column + o.dx, r = row + o.dz;
        Part& part = PartAt(SegmentOf(c, cells), SegmentOf(r, cells));
        part.flat[part.flatCount++] = Wrap(r, cells) * cells + Wrap(c, cells);
    }
    for (int position = 0; position < 16; ++position) {
        const int c = column + kRing[position].dx, r = row + kRing[position].dz;
        Part& part = PartAt(SegmentOf(c, cells), SegmentOf(r, cells));
        part.ringCells[part.ringCount] = Wrap(r, cells) * cells + Wrap(c, cells);
        part.ringPositions[part.ringCount++] = position;
    }
}

FlattenPattern::Part& FlattenPattern::PartAt(int segmentX, int segmentZ) {
    for (int i = 0; i < count_; ++i)
        if (parts_[i].segmentX == segmentX && parts_[i].segmentZ == segmentZ) return parts_[i];
    Part& part = parts_[count_++];
    part.segmentX = segmentX;
    part.segmentZ = segmentZ;
    return part;
}
