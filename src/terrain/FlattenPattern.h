#pragma once
#include <array>
#include <span>

// The ground cells pressed flat around one point of the road, split by the segment that holds them: the
// cell under the point and its four side neighbours go flat, and a ring of sixteen cells around them gets
// only the vertices that touch the flat cells, so the hills slope down to the road. Near a segment's border
// the pattern reaches into up to three neighbouring segments.
class FlattenPattern {
public:
    // The cells of the pattern that lie in one segment.
    struct Part {
        int segmentX = 0;                    // the segment's offset from the point's own segment, -1, 0 or 1
        int segmentZ = 0;                    // along z, -1, 0 or 1
        std::array<int, 5> flat{};           // indices of the flat cells in that segment
        int flatCount = 0;                   // how many of them
        std::array<int, 16> ringCells{};     // indices of the ring cells in that segment
        std::array<int, 16> ringPositions{}; // their ring positions 0 to 15
        int ringCount = 0;                   // how many of them
    };

    // The pattern around cell (column, row) of a segment of cells x cells; the point's own segment first,
    // then the side neighbours (left, right, lower, upper), then the diagonal one.
    FlattenPattern(int column, int row, int cells);

    // The parts, one per segment that receives cells.
    std::span<const Part> parts() const { return {parts_.data(), static_cast<size_t>(count_)}; }

private:
    Part& PartAt(int segmentX, int segmentZ);
    std::array<Part, 4> parts_{};
    int count_ = 0;
};
