#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiDrawList.h"

// Draws an interface draw list on the CPU, as the renderer's overlay pass does on the GPU: the reference for
// tests that look at pixels, and pictures of the interface where no GPU is at hand.
class UiRasterizer {
public:
    // The draw list over a background, as RGBA bytes with the top row first (ready for a PNG file).
    static std::vector<uint8_t> Render(const UiDrawList& list, int width, int height, Color background);
};
