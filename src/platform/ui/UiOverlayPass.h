#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <GLES3/gl3.h>

#include "platform/render/OverlayPass.h"
#include "platform/render/StreamedVertexArray.h"

class ShaderProgram;
class UiDrawList;

// Draws the interface's draw list over the finished 3D picture: the frame's quads in one vertex stream, one
// draw call per batch with the batch's texture (the sprite atlas, a glyph page, white for plain colour)
// bound and its scissor rectangle set. Textures are uploaded by the renderer's texture cache whenever their
// version changed, so glyphs rendered this frame show this frame. Engine internal; needs a GL context.
class UiOverlayPass : public OverlayPass {
public:
    // The order among overlay passes: the interface draws over everything else drawn on top of the world.
    static constexpr int kOrder = 100;

    // A pass that draws the given list every frame (the list outlives the pass).
    explicit UiOverlayPass(const UiDrawList& list);
    // A pass that draws the list the given function hands it, every frame (the list outlives the pass).
    explicit UiOverlayPass(std::function<const UiDrawList&()> list);
    ~UiOverlayPass() override;

    void Draw(OverlayContext& context) override;
    void Count(FrameStats& stats) const override;
    void ForgetGpuObjects() override;

private:
    void CreateObjects();
    std::function<const UiDrawList&()> list_;
    std::unique_ptr<ShaderProgram> program_;
    StreamedVertexArray quads_;
    size_t indexedQuads_ = 0;
};
