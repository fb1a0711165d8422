/*
 * Keeps one GL texture per texture object, keyed by its address, and hands out its name. Get
 * creates, refills or replaces the copy as needed and stamps the entry with the caller's frame
 * number; Collect compares those stamps with the current frame to drop idle copies. All three
 * methods issue GL calls, so they need a current context.
 */
#include "platform/render/GpuTextureCache.h"

#include <vector>

#include "platform/render/Texture2D.h"

namespace {
constexpr uint64_t kUnusedFrames = 600;
}

// Binds the texture only when it uploads, so a caller must bind the returned name itself.
GLuint GpuTextureCache::Get(const Texture2D* texture, uint64_t frame) {
    if (!texture) texture = Texture2D::whiteTexture().get();
    Entry& e = textures_[texture];
    // A new texture can be allocated at the address of a destroyed one and find its entry; the
    // differing id exposes that. Resetting the entry zeroes name and version, so the steps below
    // start afresh.
    if (e.name != 0 && e.id != texture->uniqueId()) {
        glDeleteTextures(1, &e.name);
        e = Entry{};
    }
    if (e.name == 0) glGenTextures(1, &e.name);
    if (e.version != texture->version()) {
        glBindTexture(GL_TEXTURE_2D, e.name);
        // One-byte pixels make rows of any length: at GL's default alignment of 4, a row 5 wide
        // would be read as 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A packed picture is unpacked for this upload only.
        std::vector<uint8_t> scratch;
        const uint8_t* pixels = texture->UploadData(scratch);
        if (texture->format() == TextureFormat::Alpha8) {
            // Coverage is kept in the red channel and read back as white with that alpha, so every shader
            // samples glyph pages like any other picture.
#ifdef __EMSCRIPTEN__
            // WebGL 2 has no swizzles: the page gets the white pixels with that alpha themselves.
            std::vector<uint8_t> white(static_cast<size_t>(texture->width()) * texture->height() * 4, 255);
            for (size_t i = 0, n = white.size() / 4; i < n; ++i)
                white[i * 4 + 3] = pixels[i];
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, white.data());
#else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels);
        }
        bool point = texture->filterMode() == FilterMode::Point;
        GLint filter = point ? GL_NEAREST : GL_LINEAR;
        GLint minFilter = filter;
        // Without mip levels the filter must be a plain one, because GL's default minifying filter
        // expects them and the texture would be incomplete.
        if (texture->mipChain()) {
            glGenerateMipmap(GL_TEXTURE_2D);
            minFilter = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        }
        GLint wrap = texture->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        e.id = texture->uniqueId();
        e.version = texture->version();
    }
    e.lastUsedFrame = frame;
    return e.name;
}

void GpuTextureCache::Collect(uint64_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A copy last used in frame 400 survives frame 1000 (600 is not above the limit) and goes
        // in frame 1001. The key is never dereferenced, as its texture may be gone.
        if (frame - it->second.lastUsedFrame > kUnusedFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::Clear() {
    for (auto& [texture, e] : textures_)
        glDeleteTextures(1, &e.name);
    textures_.clear();
}
