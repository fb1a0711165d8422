#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"

// How a texture is sampled between its pixels.
enum class FilterMode { Point, Bilinear };
// What a texture shows outside 0 .. 1.
enum class TextureWrapMode { Repeat, Clamp };
// How a texture keeps its pixels.
enum class TextureFormat {
    RGBA32, // four bytes of straight-alpha colour per pixel
    Alpha8, // one byte of coverage per pixel; it reads as white with that alpha (glyph pages)
};

// A picture kept on the CPU and uploaded by the renderer when its version changes: materials' textures,
// sprite atlases and the glyph pages of the font system. Rows go from the bottom up: GetPixel(0, 0) is the
// lower-left pixel. Shared as std::shared_ptr<Texture2D> by materials and sprites.
// A new picture holds no pixel memory until it is first written or its bytes are asked for, so pictures that
// stay clear (the pictures of the models, headless) cost nothing. A picture that is finished and only drawn
// from then on can be packed: its pixels are kept run-length coded, which is a small part of their size for
// flat-shaded and painted pictures; the renderer unpacks them for each upload (a new GL context too) and
// frees the unpacked bytes at once, and a reader or writer unpacks them for good.
class Texture2D {
public:
    // A clear picture of the given size (both at least 1): transparent black, or zero coverage.
    Texture2D(int width, int height, std::string name = "", TextureFormat format = TextureFormat::RGBA32);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // The picture's name (for logs).
    const std::string& name() const { return name_; }
    // Width in pixels.
    int width() const { return width_; }
    // Height in pixels.
    int height() const { return height_; }
    // How the pixels are kept.
    TextureFormat format() const { return format_; }
    // Bytes per pixel of the format (4 or 1).
    int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    // The pixel at (x, y), y from the bottom (an Alpha8 pixel is white with its coverage as alpha); outside
    // the picture is an error.
    Color GetPixel(int x, int y) const;
    // Sets one pixel (channels limited to 0 .. 1; an Alpha8 texture keeps the alpha only).
    void SetPixel(int x, int y, const Color& color);
    // Sets every pixel, bottom row first; the count must be width x height.
    void SetPixels(const std::vector<Color>& colors);
    // Sets every pixel from bytes in the texture's format, bottom row first; the count must be width x height
    // x bytes per pixel.
    void SetPixelData(std::vector<uint8_t> bytes);
    // Copies a block of pixels in the texture's format (rows bottom first, blockWidth x blockHeight x bytes
    // per pixel bytes) to (x, y); the block must lie inside the picture.
    void SetPixelBlock(int x, int y, int blockWidth, int blockHeight, std::span<const uint8_t> bytes);
    // The bytes in the texture's format, bottom row first (unpacks a packed picture and gives a clear one its
    // memory).
    const std::vector<uint8_t>& pixelData() const;
    // The bytes in the texture's format for one upload, without keeping them: the picture's own bytes, or
    // `scratch` filled with them when it is packed or still clear.
    const uint8_t* UploadData(std::vector<uint8_t>& scratch) const;
    // Keeps the pixels run-length coded from now on (until the next read or write of single pixels); a
    // picture that was never written stays without memory.
    void Pack();
    // Whether the pixels are kept packed.
    bool packed() const { return !packed_.empty(); }
    // Bytes of pixel memory the picture holds on the CPU now (packed, plain or none).
    size_t cpuBytes() const { return packed_.capacity() + pixels_.capacity(); }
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
    // Whether the GPU copy has mipmaps, so that the picture stays smooth drawn much smaller than it is (the
    // interface's atlas on small screens).
    bool mipChain() const { return mipChain_; }
    // Gives the GPU copy mipmaps, or not.
    void SetMipChain(bool mipChain) {
        mipChain_ = mipChain;
        ++version_;
    }
    // Grows with every change; the renderer re-uploads when it differs.
    uint64_t version() const { return version_; }
    // A number no other texture of this run has (the renderer tells textures apart by it).
    uint64_t uniqueId() const { return uniqueId_; }
    // Writes the picture as a PNG file (top row first, as image files expect; Alpha8 as grey levels); returns
    // whether it worked.
    bool SaveAsPng(const std::string& path) const;

    // A 1 x 1 opaque white picture shared by everything untextured.
    static const std::shared_ptr<Texture2D>& whiteTexture();

private:
    void CheckInside(int x, int y) const;
    size_t Offset(int x, int y) const;
    size_t byteCount() const;
    // Turns packed or not yet allocated pixels into plain ones.
    void Unpack() const;
    std::string name_;
    int width_;
    int height_;
    TextureFormat format_;
    // Plain pixels; empty while the picture is packed or was never written (then it is clear).
    mutable std::vector<uint8_t> pixels_;
    // Run-length coded pixels; empty unless the picture is packed.
    mutable std::vector<uint8_t> packed_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    bool mipChain_ = false;
    uint64_t version_ = 1;
    uint64_t uniqueId_;
};
