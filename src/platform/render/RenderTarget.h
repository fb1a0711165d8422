#pragma once
#include <GLES3/gl3.h>

// An offscreen picture to draw into: a colour texture (or a multisampled colour buffer) and optionally a
// depth buffer. Engine internal.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget() = default; // the GL context takes its objects with it

    // (Re)creates the target when size, format or sampling differ; returns whether it is complete.
    bool Ensure(int width, int height, GLenum colorFormat, bool depth, int samples = 0);
    // Frees the GL objects.
    void Release();
    // Binds it for drawing with a viewport over all of it.
    void Bind() const;
    // The framebuffer name.
    GLuint framebuffer() const { return framebuffer_; }
    // The colour texture (0 for a multisampled target).
    GLuint colorTexture() const { return color_; }
    // Width in pixels.
    int width() const { return width_; }
    // Height in pixels.
    int height() const { return height_; }
    // Samples per pixel (0: a plain texture target).
    int samples() const { return samples_; }

private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLenum format_ = 0;
    bool hasDepth_ = false;
    int samples_ = 0;
};
