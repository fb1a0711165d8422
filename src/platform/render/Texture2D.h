#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

// How a texture is sampled between its pixels.
enum class FilterMode { Point, Bilinear };
// What a texture shows outside 0 .. 1.
enum class TextureWrapMode { Repeat, Clamp };

// An RGBA picture with 8 bits per channel, kept on the CPU and uploaded by the renderer when its version
// changes. Rows go from the bottom up: GetPixel(0, 0) is the lower-left pixel. Shared as
// std::shared_ptr<Texture2D> by materials, sprites and the interface's atlas.
class Texture2D {
public:
    // A transparent black picture of the given size (both at least 1).
    Texture2D(int width, int height, std::string name = "");

    // The picture's name (for logs).
    const std::string& name() const { return name_; }
    // Width in pixels.
    int width() const { return width_; }
    // Height in pixels.
    int height() const { return height_; }
    // The pixel at (x, y), y from the bottom; outside the picture is an error.
    Color GetPixel(int x, int y) const;
    // Sets one pixel (channels limited to 0 .. 1).
    void SetPixel(int x, int y, const Color& color);
    // Sets every pixel, bottom row first; the count must be width x height.
    void SetPixels(const std::vector<Color>& colors);
    // Sets every pixel from RGBA bytes, bottom row first; the count must be width x height x 4.
    void SetPixelData(std::vector<uint8_t> rgba);
    // The RGBA bytes, bottom row first.
    const std::vector<uint8_t>& pixelData() const { return rgba_; }
    // Marks the pixels changed after a series of SetPixel calls (SetPixel marks them too; this is for clarity
    // at the call site).
    void Apply() { ++version_; }
    // Sampling between pixels.
    FilterMode filterMode() const { return filter_; }
    // Sets the sampling between pixels.
    void SetFilterMode(FilterMode mode) {
        filter_ = mode;
        ++version_;
    }
    // Sampling outside the picture.
    TextureWrapMode wrapMode() const { return wrap_; }
    // Sets the sampling outside the picture.
    void SetWrapMode(TextureWrapMode mode) {
        wrap_ = mode;
        ++version_;
    }
    // Grows with every change; the renderer re-uploads when it differs.
    uint64_t version() const { return version_; }
    // A number no other texture of this run has (the renderer tells textures apart by it).
    uint64_t uniqueId() const { return uniqueId_; }
    // Writes the picture as a PNG file (top row first, as image files expect); returns whether it worked.
    bool SaveAsPng(const std::string& path) const;

    // A 1 x 1 opaque white picture shared by everything untextured.
    static const std::shared_ptr<Texture2D>& whiteTexture();

private:
    void CheckInside(int x, int y) const;
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    uint64_t version_ = 1;
    uint64_t uniqueId_;
};
