#include "road/SmoothSquare.h"

#include <array>

namespace {

// Vertex slots per cell: 0 A, 1 B, 2 C, 3 B, 4 D, 5 C, 6 A, 7 D. Each row lists the copies of the corners
// that the ring cell shares with the flat cells next to it.
constexpr std::array<int, 4> kRing0{1, 3, 4, 7};
constexpr std::array<int, 2> kRing1{4, 7};
constexpr std::array<int, 6> kRing2{1, 3, 4, 2, 5, 7};
constexpr std::array<int, 2> kRing3{4, 7};
constexpr std::array<int, 4> kRing4{2, 4, 5, 7};
constexpr std::array<int, 2> kRing5{2, 5};
constexpr std::array<int, 6> kRing6{0, 2, 5, 4, 6, 7};
constexpr std::array<int, 2> kRing7{2, 5};
constexpr std::array<int, 4> kRing8{0, 2, 5, 6};
constexpr std::array<int, 2> kRing9{0, 6};
constexpr std::array<int, 6> kRing10{1, 3, 0, 2, 5, 6};
constexpr std::array<int, 2> kRing11{0, 6};
constexpr std::array<int, 4> kRing12{0, 1, 3, 6};
constexpr std::array<int, 2> kRing13{1, 3};
constexpr std::array<int, 6> kRing14{0, 1, 3, 4, 6, 7};
constexpr std::array<int, 2> kRing15{1, 3};

constexpr std::array<std::span<const int>, 16> kRingVertices{
    kRing0, kRing1, kRing2,  kRing3,  kRing4,  kRing5,  kRing6,  kRing7,
    kRing8, kRing9, kRing10, kRing11, kRing12, kRing13, kRing14, kRing15,
};

// The ring cells whose diagonal turns over when the road bends to the right; the others keep theirs.
constexpr std::array<bool, 16> kInvertOnRightBend{
    true, true, false, true, true, true, true, false, false, false, false, false, false, true, true, true,
};

} // namespace

SmoothSquare::SmoothSquare(int squareId, int squareInt, float roadAngle) : square(squareId) {
    if (squareInt < 0 || squareInt > 15) return;
    verticesArray = kRingVertices[squareInt];
    invertTriangles = roadAngle > 0 && kInvertOnRightBend[squareInt];
}
