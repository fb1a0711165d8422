/*
 * Manages a framebuffer with its colour and optional depth storage. Ensure is cheap to call every
 * frame, since it rebuilds only when a parameter has changed. It leaves framebuffer 0 bound after
 * a rebuild, so callers use Bind before drawing.
 */
#include "platform/render/RenderTarget.h"

bool RenderTarget::Ensure(int width, int height, GLenum colorFormat, bool depth, int samples) {
    // The framebuffer name is part of the test, so a released or failed target never passes as a
    // match.
    if (framebuffer_ != 0 && width == width_ && height == height_ && colorFormat == format_ &&
        depth == hasDepth_ && samples == samples_)
        return true;
    // Storage made with glTexStorage2D can't be resized, so a change means new objects.
    Release();
    width_ = width;
    height_ = height;
    format_ = colorFormat;
    hasDepth_ = depth;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // A multisampled renderbuffer can't be sampled as a texture; its picture has to be blitted
    // into a plain target first.
    if (samples > 0) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else {
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexStorage2D(GL_TEXTURE_2D, 1, colorFormat, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Depth must have the same sample count as colour, or the framebuffer is incomplete.
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Releasing zeroes the names, so the next Ensure tries again instead of reusing an incomplete
    // target.
    if (!complete) Release();
    return complete;
}

void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero marks each object as absent, which makes a second Release harmless.
    framebuffer_ = color_ = colorBuffer_ = depth_ = 0;
    width_ = height_ = 0;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}
