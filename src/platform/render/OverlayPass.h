#pragma once
#include <cstdint>

#include "platform/render/FrameStats.h"

class GpuTextureCache;

// What an overlay pass gets to draw with.
struct OverlayContext {
    // Size of the picture in pixels.
    int width;
    int height;
    // The GPU copies of textures (an atlas texture is uploaded here when it changed).
    GpuTextureCache& textures;
    // The renderer's frame counter (for the texture cache).
    uint64_t frame;
    // The frame's figures; count every draw call made.
    FrameStats& stats;
    // Counts one draw call of the given number of triangles in the frame's figures.
    void CountDraw(int64_t triangles) {
        ++stats.drawCalls;
        stats.triangles += triangles;
    }
};

// Something drawn in screen space over the finished 3D picture, after bloom: the interface's canvases. When
// it is called the final picture's framebuffer is bound with a viewport over all of it, depth testing and
// face culling are off and alpha blending (source alpha, one minus source alpha) is on; the pass may change
// GL state freely (scissor rectangles for masks included) and need not restore it.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    // Draws the overlay.
    virtual void Draw(OverlayContext& context) = 0;
    // Adds the draw calls and triangles Draw would make to the figures (counting without a GPU).
    virtual void Count(FrameStats& stats) const { (void)stats; }
    // The context that held the pass's GL objects has closed: the next Draw, in a new context, makes them
    // anew. Nothing is freed through GL, as the context took its objects with it.
    virtual void ForgetGpuObjects() {}
};
