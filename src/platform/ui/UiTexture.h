#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pixels on the CPU that the interface draws with: the glyph atlas pages and the sprite atlas. The renderer
// uploads a texture when its version changes; rows run bottom to top (row 0 is the bottom of the picture).
class UiTexture {
public:
    // One byte of coverage per pixel (glyphs) or four bytes of straight-alpha colour (pictures).
    enum class Format { Alpha8, Rgba8 };

    // An empty (transparent) texture of the given size.
    UiTexture(std::string name, int width, int height, Format format);
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    // Name for logs and statistics.
    const std::string& name() const { return name_; }
    // Width in pixels.
    int width() const { return width_; }
    // Height in pixels.
    int height() const { return height_; }
    // Pixel layout.
    Format format() const { return format_; }
    // Bytes per pixel (1 or 4).
    int bytesPerPixel() const { return format_ == Format::Alpha8 ? 1 : 4; }
    // Unique id, never reused in a run.
    uint64_t id() const { return id_; }
    // Grows with every change of the pixels.
    uint64_t version() const { return version_; }
    // The pixels, row by row from the bottom.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Writable pixels; call MarkChanged after writing.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    // Tells the renderer that the pixels changed.
    void MarkChanged() { ++version_; }
    // Colour of a pixel as RGBA bytes (Alpha8 reads as white with that alpha); outside the texture is clear.
    void Read(int x, int y, uint8_t rgba[4]) const;

private:
    std::string name_;
    int width_;
    int height_;
    Format format_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
};
