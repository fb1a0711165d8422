#pragma once
#include <cstdint>

// What the renderer did in one frame (the --bench figures).
struct FrameStats {
    // Draw calls issued (world, shadows, effects, post-effects, overlays).
    int drawCalls = 0;
    // Triangles drawn, instances counted one by one.
    int64_t triangles = 0;
    // Draw calls of the shadow pass.
    int shadowDrawCalls = 0;
    // Renderers drawn after culling.
    int visibleRenderers = 0;
    // Renderers skipped because they were outside the view.
    int culledRenderers = 0;
    // Meshes uploaded to the GPU in this frame.
    int meshUploads = 0;
};
