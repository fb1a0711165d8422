#pragma once
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/Bloom.h"
#include "platform/render/FrameStats.h"
#include "platform/render/RenderTarget.h"

class ShaderProgram;

// The bloom post-effect on the GPU: keeps the bright parts at half size, blurs them down a chain of smaller
// pictures and back up, and leaves the glow in a texture for the composite. Engine internal.
class BloomPass {
public:
    // Needs the three bloom programs and the empty vertex array for full-screen triangles.
    BloomPass(ShaderProgram& prefilter, ShaderProgram& down, ShaderProgram& up, GLuint fullscreenVao);
    // Makes the glow of a scene texture; returns the texture that holds it.
    GLuint Run(GLuint scene, int width, int height, const Bloom& bloom, GLenum format, FrameStats& stats);

private:
    void Draw(FrameStats& stats);
    ShaderProgram& prefilter_;
    ShaderProgram& down_;
    ShaderProgram& up_;
    GLuint vao_;
    std::vector<RenderTarget> downLevels_;
    std::vector<RenderTarget> upLevels_;
};
