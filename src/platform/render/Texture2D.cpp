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

Texture2D::Texture2D(int width, int height, std::string name)
    : name_(std::move(name)), width_(width), height_(height), uniqueId_(nextTextureId++) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is not a size");
    rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

void Texture2D::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texture2D \"" + name_ + "\": pixel (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") outside " + std::to_string(width_) + " x " +
                                std::to_string(height_));
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckInside(x, y);
    const uint8_t* p =
        &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    CheckInside(x, y);
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(colors.size()) +
                                    " colours for " + std::to_string(width_) + " x " +
                                    std::to_string(height_));
    for (size_t i = 0; i < colors.size(); ++i) {
        rgba_[i * 4] = ToByte(colors[i].r);
        rgba_[i * 4 + 1] = ToByte(colors[i].g);
        rgba_[i * 4 + 2] = ToByte(colors[i].b);
        rgba_[i * 4 + 3] = ToByte(colors[i].a);
    }
    ++version_;
}

void Texture2D::SetPixelData(std::vector<uint8_t> rgba) {
    if (rgba.size() != rgba_.size())
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(rgba.size()) +
                                    " bytes for " + std::to_string(width_) + " x " + std::to_string(height_));
    rgba_ = std::move(rgba);
    ++version_;
}

bool Texture2D::SaveAsPng(const std::string& path) const {
    // PNG rows go from the top down; ours from the bottom up.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4) != 0;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, "white");
        t->SetPixel(0, 0, Color::white);
        return t;
    }();
    return white;
}
