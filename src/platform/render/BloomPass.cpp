/*
 * Builds a glow texture by filtering the bright parts of the scene into a half-size target,
 * shrinking that through a chain of levels, then combining the levels from smallest to largest.
 * Each draw reads the texture the previous one wrote, so the three stages depend on their order.
 * The targets are kept between runs, and the returned texture belongs to this pass and is drawn
 * over by the next run.
 */
#include "platform/render/BloomPass.h"

#include <algorithm>

#include "platform/render/ShaderProgram.h"

namespace {
constexpr int kMaxLevels = 6;
}

BloomPass::BloomPass(ShaderProgram& prefilter, ShaderProgram& down, ShaderProgram& up, GLuint fullscreenVao)
    : prefilter_(prefilter), down_(down), up_(up), vao_(fullscreenVao), downLevels_(kMaxLevels),
      upLevels_(kMaxLevels) {}

void BloomPass::Draw(FrameStats& stats) {
    // Three vertices make one triangle that covers the whole target.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    stats.triangles += 1;
}

GLuint BloomPass::Run(GLuint scene, int width, int height, const Bloom& bloom, GLenum format,
                      FrameStats& stats) {
    // Level 0 is half the screen; each further level halves again, down to about 16 pixels.
    int levels = 0;
    int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    for (; levels < kMaxLevels; ++levels) {
        downLevels_[static_cast<size_t>(levels)].Ensure(w, h, format, false);
        upLevels_[static_cast<size_t>(levels)].Ensure(w, h, format, false);
        // The break skips the loop's own increment, so this level is counted by hand. A 200 x 100
        // screen gives 100 x 50, 50 x 25 and 25 x 12, hence three levels.
        if (std::min(w, h) <= 16) {
            ++levels;
            break;
        }
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    // These states are not restored on return, so later drawing has to set what it needs.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    prefilter_.Use();
    prefilter_.Set("uSource", 0);
    prefilter_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    prefilter_.Set("uThreshold", bloom.threshold);
    // The floor keeps the knee above zero even at a threshold of 0.
    prefilter_.Set("uKnee", std::max(bloom.threshold * 0.5f, 0.0001f));
    downLevels_[0].Bind();
    glBindTexture(GL_TEXTURE_2D, scene);
    Draw(stats);

    down_.Use();
    down_.Set("uSource", 0);
    for (int i = 1; i < levels; ++i) {
        const RenderTarget& source = downLevels_[static_cast<size_t>(i - 1)];
        down_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(source.width()),
                                      1.0f / static_cast<float>(source.height())));
        downLevels_[static_cast<size_t>(i)].Bind();
        glBindTexture(GL_TEXTURE_2D, source.colorTexture());
        Draw(stats);
    }

    up_.Use();
    up_.Set("uLower", 0);
    up_.Set("uHigher", 1);
    up_.Set("uScatter", std::clamp(bloom.diffusion, 0.0f, 1.0f));
    // With a single level the loop below does not run and the filtered picture itself is returned.
    GLuint lower = downLevels_[static_cast<size_t>(levels - 1)].colorTexture();
    for (int i = levels - 2; i >= 0; --i) {
        // The smallest level has no upward picture, so the first round reads it from the down
        // chain and later rounds read the up chain; this must stay the same target as `lower`.
        const RenderTarget& lowerTarget = i + 1 == levels - 1 ? downLevels_[static_cast<size_t>(i + 1)]
                                                              : upLevels_[static_cast<size_t>(i + 1)];
        up_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(lowerTarget.width()),
                                    1.0f / static_cast<float>(lowerTarget.height())));
        upLevels_[static_cast<size_t>(i)].Bind();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, downLevels_[static_cast<size_t>(i)].colorTexture());
        // Switching back to unit 0 also leaves it active for the next stage.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, lower);
        Draw(stats);
        lower = upLevels_[static_cast<size_t>(i)].colorTexture();
    }
    return lower;
}
