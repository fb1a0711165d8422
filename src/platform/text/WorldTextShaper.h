#pragma once
#include <vector>

#include "platform/render/TextShaper.h"

// Lays out the texts of TextMesh components (the drift score above the car) with the game's font chain and
// the shared glyph pages, like the interface's labels: every script the labels show, colour tags included.
// Letters are rendered at a fixed pixel size and scaled to the text's size in the world.
class WorldTextShaper : public TextShaper {
public:
    // Pixel size the letters of 3D text are rendered at.
    static constexpr int kPixelSize = 64;

    void Shape(const TextMesh& text, std::vector<GlyphQuad>& out) override;
};
