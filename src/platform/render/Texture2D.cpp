/*
 * Keeps a picture's bytes in one of three states: no memory (clear), plain in pixels_, or
 * run-length coded in packed_. Pack goes from plain to coded, and Unpack goes to plain from either
 * other state. Both vectors are mutable, so const readers can change the state without changing
 * the picture or its version. UploadData and SaveAsPng read a coded picture through a scratch
 * buffer and leave it coded. Writers raise version_ after the bytes are in place.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
uint8_t ToByte(float v) {
    // Rounds to the nearest step after limiting the range: 0.5 gives 127.5 and is stored as 128,
    // while 1.7 is stored as 255.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
// Atomic, so textures created on several threads still get different numbers.
std::atomic<uint64_t> nextTextureId{1};

// Run-length coding over whole pixels of `size` bytes. A header byte h below 128 is followed by h + 1 pixels
// as they are; h from 128 up by one pixel that repeats h - 126 times (2 .. 129).
constexpr size_t kMaxLiteral = 128, kMaxRun = 129;

std::vector<uint8_t> PackRuns(const std::vector<uint8_t>& pixels, size_t size) {
    const size_t count = pixels.size() / size;
    const uint8_t* p = pixels.data();
    auto same = [&](size_t a, size_t b) { return std::memcmp(p + a * size, p + b * size, size) == 0; };
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < kMaxRun && same(i, i + run))
            ++run;
        if (run >= 2) {
            // The shortest run, 2, is stored as 128 and the longest, 129, as 255, so the header
            // fits its byte and stays clear of the literal headers 0 to 127.
            out.push_back(static_cast<uint8_t>(126 + run));
            out.insert(out.end(), p + i * size, p + (i + 1) * size);
            i += run;
            continue;
        }
        size_t literal = 1;
        // A literal stretch stops before a pixel that equals its successor, so that the repeat
        // gets a run header of its own. For pixels A B B B it ends after A: the output is header 0
        // with A, then header 129 with one B.
        while (i + literal < count && literal < kMaxLiteral &&
               !(i + literal + 1 < count && same(i + literal, i + literal + 1)))
            ++literal;
        out.push_back(static_cast<uint8_t>(literal - 1));
        out.insert(out.end(), p + i * size, p + (i + literal) * size);
        i += literal;
    }
    out.shrink_to_fit();
    return out;
}

void UnpackRuns(const std::vector<uint8_t>& packed, size_t size, std::vector<uint8_t>& pixels) {
    uint8_t* out = pixels.data();
    const uint8_t* end = pixels.data() + pixels.size();
    for (size_t i = 0; i < packed.size();) {
        const uint8_t header = packed[i++];
        if (header >= 128) {
            const size_t run = header - 126u;
            // Both the room left in the picture and the bytes left in the input are checked before
            // copying. Leaving the loop early keeps out where it was, which the check after the
            // loop relies on.
            if (out + run * size > end || i + size > packed.size()) break;
            for (size_t r = 0; r < run; ++r, out += size)
                std::memcpy(out, &packed[i], size);
            i += size;
        } else {
            const size_t bytes = (header + 1u) * size;
            if (out + bytes > end || i + bytes > packed.size()) break;
            std::memcpy(out, &packed[i], bytes);
            out += bytes;
            i += bytes;
        }
    }
    // Input that stops short of the picture's last byte ends up here, whether it ran out or held a
    // stretch that did not fit.
    if (out != end) throw std::logic_error("Texture2D: packed pixels do not fill the picture");
}
} // namespace

Texture2D::Texture2D(int width, int height, std::string name, TextureFormat format)
    : name_(std::move(name)), width_(width), height_(height), format_(format), uniqueId_(nextTextureId++) {
    // The size is checked before anything can multiply it; byteCount and the pixel offsets rely on
    // both sides being at least 1.
    if (width < 1 || height < 1)
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is not a size");
}

size_t Texture2D::byteCount() const {
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel());
}

void Texture2D::Unpack() const {
    // Plain pixels are the current ones whenever they exist, so there is nothing to decode. A
    // picture that was never written gets zeroed bytes and returns before the decoder, which would
    // throw on empty input.
    if (!pixels_.empty()) return;
    pixels_.assign(byteCount(), 0);
    if (packed_.empty()) return;
    UnpackRuns(packed_, static_cast<size_t>(bytesPerPixel()), pixels_);
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity, which
    // cpuBytes counts.
    std::vector<uint8_t>().swap(packed_);
}

const std::vector<uint8_t>& Texture2D::pixelData() const {
    Unpack();
    return pixels_;
}

const uint8_t* Texture2D::UploadData(std::vector<uint8_t>& scratch) const {
    // The result points into either pixels_ or scratch, so the caller has to keep scratch alive
    // and the picture unchanged while using it.
    if (!pixels_.empty()) return pixels_.data();
    scratch.assign(byteCount(), 0);
    if (!packed_.empty()) UnpackRuns(packed_, static_cast<size_t>(bytesPerPixel()), scratch);
    return scratch.data();
}

void Texture2D::Pack() {
    // Empty plain pixels mean the picture is already packed or still clear. Going on would
    // overwrite packed_ with the coding of nothing and lose a packed picture.
    if (pixels_.empty()) return;
    packed_ = PackRuns(pixels_, static_cast<size_t>(bytesPerPixel()));
    std::vector<uint8_t>().swap(pixels_);
}

void Texture2D::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texture2D \"" + name_ + "\": pixel (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") outside " + std::to_string(width_) + " x " +
                                std::to_string(height_));
}

size_t Texture2D::Offset(int x, int y) const {
    // In an RGBA32 picture 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    // Widening to size_t comes before the multiplication, so large pictures do not overflow int.
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * bytesPerPixel();
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckInside(x, y);
    // A picture never written reads as clear without being given memory.
    static const uint8_t clear[4] = {};
    const uint8_t* p = clear;
    if (!pixels_.empty() || !packed_.empty()) {
        Unpack();
        p = &pixels_[Offset(x, y)];
    }
    if (format_ == TextureFormat::Alpha8) return Color::FromBytes(255, 255, 255, p[0]);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    CheckInside(x, y);
    // Decoding first keeps the other pixels of a packed picture, since just one is replaced here.
    Unpack();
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
    // Every pixel is about to be replaced, so the coded bytes are dropped without decoding them.
    std::vector<uint8_t>().swap(packed_);
    pixels_.resize(byteCount());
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
    if (bytes.size() != byteCount())
        throw std::invalid_argument("Texture2D \"" + name_ + "\": " + std::to_string(bytes.size()) +
                                    " bytes for " + std::to_string(width_) + " x " + std::to_string(height_) +
                                    " x " + std::to_string(bytesPerPixel()));
    // The size was checked above, so a refused call leaves the old picture and its version as they
    // were.
    pixels_ = std::move(bytes);
    std::vector<uint8_t>().swap(packed_);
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
    // An empty block changes nothing: it neither unpacks the picture nor raises the version, so it
    // causes no upload.
    if (row == 0 || blockHeight == 0) return;
    Unpack();
    // Copies row by row because the rows of a narrower block are not adjacent in the picture; each
    // starts width_ pixels after the one below it.
    for (int r = 0; r < blockHeight; ++r)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(row * r), row,
                    pixels_.begin() + Offset(x, y + r));
    ++version_;
}

bool Texture2D::SaveAsPng(const std::string& path) const {
    // PNG rows go from the top down; ours from the bottom up.
    stbi_flip_vertically_on_write(1);
    // Going through UploadData lets a packed picture be saved without staying unpacked. Bytes per
    // pixel doubles as the PNG channel count: 4 for RGBA, 1 for grey.
    std::vector<uint8_t> scratch;
    return stbi_write_png(path.c_str(), width_, height_, bytesPerPixel(), UploadData(scratch),
                          width_ * bytesPerPixel()) != 0;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built on the first call and kept for the rest of the run; the static initialiser runs once
    // even if several threads ask together.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, "white");
        t->SetPixel(0, 0, Color::white);
        return t;
    }();
    return white;
}
