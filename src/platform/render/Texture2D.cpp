#include "platform/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
std::atomic<uint64_t> nextTextureId{1};
} // namespace

Texture2D::Texture2D(int width, int height, std::string name, TextureFormat format)
    : name_(std::move(name)), width_(width), height_(height), format_(format), uniqueId_(nextTextureId++) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is not a size");
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel(), 0);
}

void Texture2D::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texture2D \"" + name_ + "\": pixel (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") outside " + std::to_string(width_) + " x " +
                                std::to_string(height_));
}

size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * bytesPerPixel();
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckInside(x, y);
    const uint8_t* p = &pixels_[Offset(x, y)];
    if (format_ == TextureFormat::Alpha8) return Color::FromBytes(255, 255, 255, p[0]);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    CheckInside(x, y);
    uint8_t* p = &pixels_[Offset(x, y)];
    if (format_ == TextureFormat::Alpha8) {
        p[0] = ToByte(c.a);
    } else {
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(c.a);
    }
    ++version_;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(colors.size()) +
                                    " colours for " + std::to_string(width_) + " x " +
                                    std::to_string(height_));
    for (size_t i = 0; i < colors.size(); ++i) {
        if (format_ == TextureFormat::Alpha8) {
            pixels_[i] = ToByte(colors[i].a);
            continue;
        }
        pixels_[i * 4] = ToByte(colors[i].r);
        pixels_[i * 4 + 1] = ToByte(colors[i].g);
        pixels_[i * 4 + 2] = ToByte(colors[i].b);
        pixels_[i * 4 + 3] = ToByte(colors[i].a);
    }
    ++version_;
}

void Texture2D::SetPixelData(std::vector<uint8_t> bytes) {
    if (bytes.size() != pixels_.size())
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(bytes.size()) +
                                    " bytes for " + std::to_string(width_) + " x " + std::to_string(height_) +
                                    " x " + std::to_string(bytesPerPixel()));
    pixels_ = std::move(bytes);
    ++version_;
}

void Texture2D::SetPixelBlock(int x, int y, int blockWidth, int blockHeight, std::span<const uint8_t> bytes) {
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > width_ ||
        y + blockHeight > height_)
        throw std::out_of_range("Texture2D \"" + name_ + "\": block " + std::to_string(blockWidth) + " x " +
                                std::to_string(blockHeight) + " at (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") outside " + std::to_string(width_) + " x " +
                                std::to_string(height_));
    size_t row = static_cast<size_t>(blockWidth) * bytesPerPixel();
    if (bytes.size() != row * static_cast<size_t>(blockHeight))
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(bytes.size()) +
                                    " bytes for a block of " + std::to_string(blockWidth) + " x " +
                                    std::to_string(blockHeight));
    if (row == 0 || blockHeight == 0) return;
    for (int r = 0; r < blockHeight; ++r)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(row * r), row,
                    pixels_.begin() + Offset(x, y + r));
    ++version_;
}

bool Texture2D::SaveAsPng(const std::string& path) const {
    // PNG rows go from the top down; ours from the bottom up.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width_, height_, bytesPerPixel(), pixels_.data(),
                          width_ * bytesPerPixel()) != 0;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, "white");
        t->SetPixel(0, 0, Color::white);
        return t;
    }();
    return white;
}
