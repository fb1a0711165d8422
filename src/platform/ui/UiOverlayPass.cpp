#include "platform/ui/UiOverlayPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/GpuTextureCache.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/UiDrawList.h"

static_assert(sizeof(UiVertex) == 8 * sizeof(float),
              "interface vertices are streamed to the GPU as they are");

namespace {
// The first whole pixel whose centre lies at or after a scissor edge: a pixel belongs to the scissor
// rectangle when its centre does, as on the CPU.
GLint PixelEdge(float edge) {
    return static_cast<GLint>(std::ceil(edge - 0.5f));
}

// The scissor box of a clipped batch (x, y, width, height); false when it holds no pixel.
bool ScissorBox(const UiDrawBatch& batch, GLint box[4]) {
    box[0] = PixelEdge(batch.clip.xMin());
    box[1] = PixelEdge(batch.clip.yMin());
    box[2] = PixelEdge(batch.clip.xMax()) - box[0];
    box[3] = PixelEdge(batch.clip.yMax()) - box[1];
    return box[2] > 0 && box[3] > 0;
}
} // namespace

UiOverlayPass::UiOverlayPass(const UiDrawList& list)
    : UiOverlayPass([&list]() -> const UiDrawList& { return list; }) {}

UiOverlayPass::UiOverlayPass(std::function<const UiDrawList&()> list) : list_(std::move(list)) {}

// The GL objects go with the context, which closes after the renderer is gone.
UiOverlayPass::~UiOverlayPass() = default;

void UiOverlayPass::CreateObjects() {
    program_ = std::make_unique<ShaderProgram>(
        "interface", std::string("#version 300 es\n") + ShaderSources::overlayVertex,
        std::string("#version 300 es\n") + ShaderSources::overlayFragment);
    quads_.Create(sizeof(UiVertex), {{0, 2, GL_FLOAT, false, offsetof(UiVertex, position)},
                                     {1, 2, GL_FLOAT, false, offsetof(UiVertex, uv)},
                                     {2, 4, GL_FLOAT, false, offsetof(UiVertex, color)}});
}

void UiOverlayPass::Draw(OverlayContext& context) {
    const UiDrawList& list = list_();
    if (list.batches().empty()) return;
    if (!program_) CreateObjects();
    quads_.Bind();
    const auto& vertices = list.vertices();
    quads_.StreamVertices(vertices.data(), vertices.size() * sizeof(UiVertex));
    // Every quad is the triangles 0-1-2 and 0-2-3 of its corners; the indices only grow with the quad count.
    if (list.quadCount() > indexedQuads_) {
        size_t quads = std::max(list.quadCount(), indexedQuads_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(quads * 6);
        for (uint32_t q = 0; q < quads; ++q)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + corner);
        quads_.SetIndices(indices.data(), indices.size() * sizeof(uint32_t), GL_STATIC_DRAW);
        indexedQuads_ = quads;
    }

    program_->Use();
    program_->Set("uScreenSize", glm::vec2(context.width, context.height));
    program_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    bool scissor = false;
    for (const UiDrawBatch& batch : list.batches()) {
        if (batch.clipped) {
            GLint box[4];
            if (!ScissorBox(batch, box)) continue;
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(box[0], box[1], box[2], box[3]);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, context.textures.Get(batch.texture, context.frame));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
        context.CountDraw(static_cast<int64_t>(batch.quadCount) * 2);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiOverlayPass::ForgetGpuObjects() {
    program_.reset();
    quads_ = StreamedVertexArray{};
    indexedQuads_ = 0;
}

void UiOverlayPass::Count(FrameStats& stats) const {
    for (const UiDrawBatch& batch : list_().batches()) {
        GLint box[4];
        if (batch.clipped && !ScissorBox(batch, box)) continue;
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(batch.quadCount) * 2;
    }
}
