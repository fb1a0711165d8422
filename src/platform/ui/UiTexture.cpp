/*
 * Creates zero-filled pixel buffers, each with its own id, and reads single pixels back as RGBA in
 * either format.
 */
#include "platform/ui/UiTexture.h"

#include <stdexcept>

namespace {
uint64_t nextTextureId = 1;
}

UiTexture::UiTexture(std::string name, int width, int height, Format format)
    : name_(std::move(name)), width_(width), height_(height), format_(format), id_(nextTextureId++) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("UiTexture \"" + name_ + "\": size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is not positive");
    // The size check above must come first: a negative size cast to size_t would become a huge
    // allocation.
    pixels_.assign(static_cast<size_t>(width) * height * bytesPerPixel(), 0);
}

void UiTexture::Read(int x, int y, uint8_t rgba[4]) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    // In an Rgba8 texture 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    size_t i = (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == Format::Alpha8) {
        rgba[0] = rgba[1] = rgba[2] = 255;
        rgba[3] = pixels_[i];
        return;
    }
    for (int c = 0; c < 4; ++c)
        rgba[c] = pixels_[i + c];
}
