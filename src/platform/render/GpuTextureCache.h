#pragma once
#include <cstdint>
#include <unordered_map>

#include <GLES3/gl3.h>

class Texture2D;

// The GPU copies of textures, uploaded on first use and again whenever a texture's version changes; copies
// unused for a while are freed. The interface layer's overlay pass gets its atlas textures here too.
class GpuTextureCache {
public:
    // The GL texture name of an up-to-date copy (nullptr: a 1 x 1 white texture).
    GLuint Get(const Texture2D* texture, uint64_t frame);
    // Frees copies not used for a few seconds.
    void Collect(uint64_t frame);
    // Frees every copy.
    void Clear();

private:
    struct Entry {
        GLuint name = 0;
        uint64_t id = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<const Texture2D*, Entry> textures_;
};
