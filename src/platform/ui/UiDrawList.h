#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

class Texture2D;

// One corner of an interface quad, in screen pixels (y up).
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

// A run of quads that share a texture and a scissor rectangle.
struct UiDrawBatch {
    const Texture2D* texture = nullptr; // nullptr: plain colour (a white texture)
    bool clipped = false;
    Rect clip; // scissor rectangle in screen pixels, when clipped
    size_t firstQuad = 0;
    size_t quadCount = 0;
};

// What the interface draws in one frame: textured, coloured quads in screen space, in draw order, in batches
// of equal texture and scissor rectangle. Each quad is four vertices (bottom-left, top-left, top-right,
// bottom-right) drawn as the triangles 0-1-2 and 0-2-3; colours are straight (not premultiplied) alpha.
class UiDrawList {
public:
    // Removes everything (keeps the memory).
    void Clear();
    // Appends a quad; clip is the scissor rectangle or nullptr for none.
    void AddQuad(const Texture2D* texture, const Rect* clip, const UiVertex corners[4]);
    // Every vertex, four per quad.
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    // The batches in draw order.
    const std::vector<UiDrawBatch>& batches() const { return batches_; }
    // Number of quads.
    size_t quadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiDrawBatch> batches_;
};
