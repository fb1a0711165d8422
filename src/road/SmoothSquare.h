#pragma once
#include <span>

// One ground cell at the edge of the flattened strip under the road: which of its eight vertices touch the
// flat cells and are pressed down with them, and over which diagonal the cell is drawn so that the slope
// from the hills down to the road stays smooth. Made once by the terrain flattening and only read after.
class SmoothSquare {
public:
    // A ring cell: squareId is the cell's index in its ground mesh, squareInt its ring position 0 to 15
    // around the flat cells, roadAngle the road's heading; a ring position outside 0 to 15 keeps no vertex
    // list.
    SmoothSquare(int squareId, int squareInt, float roadAngle);

    // The local vertex numbers (0 to 7 within the cell's block of eight) to press down; empty when unset.
    std::span<const int> GetVertices() const { return verticesArray; }
    // Index of the cell in its ground mesh.
    int GetSquare() const { return square; }
    // Whether the cell is drawn over its other diagonal.
    bool GetInvertTriangles() const { return invertTriangles; }

    // The vertices to press down: a view of the constant row for the ring position, never copied.
    std::span<const int> verticesArray;
    // Index of the cell in its ground mesh.
    int square = 0;
    // The cell is drawn over its other diagonal (B-D-A and D-C-A instead of A-B-C and B-D-C).
    bool invertTriangles = false;
};
