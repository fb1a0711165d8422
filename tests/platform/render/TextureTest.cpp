#include <algorithm>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

// A glyph page keeps one byte of coverage per pixel and reads as white with that coverage as alpha.
TEST(TextureTest, AnAlpha8TextureReadsAsWhiteWithItsCoverage) {
    Texture2D page(4, 2, "page", TextureFormat::Alpha8);
    EXPECT_EQ(page.bytesPerPixel(), 1);
    EXPECT_EQ(page.pixelData().size(), 8u);
    EXPECT_EQ(page.GetPixel(3, 1), (Color{1, 1, 1, 0}));
    page.SetPixel(1, 0, Color{0.2f, 0.3f, 0.4f, 0.6f}); // only the alpha is kept
    EXPECT_EQ(page.pixelData()[1], 153);
    Color c = page.GetPixel(1, 0);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.a, 0.6f, 0.5f / 255);
    EXPECT_THROW(page.SetPixelData(std::vector<uint8_t>(32)), std::invalid_argument);
}

// A block lands at its place with its bottom row first and raises the version, and one that does not fit
// inside the picture, or whose byte count does not match, is refused.
TEST(TextureTest, ABlockOfPixelsLandsAtItsPlaceAndRaisesTheVersion) {
    Texture2D texture(4, 4, "atlas");
    std::vector<uint8_t> block = {255, 0, 0,   255, 0,   255, 0,   255,  // bottom row: red, green
                                  0,   0, 255, 255, 255, 255, 255, 255}; // top row: blue, white
    uint64_t version = texture.version();
    texture.SetPixelBlock(1, 2, 2, 2, block);
    EXPECT_GT(texture.version(), version);
    EXPECT_EQ(texture.GetPixel(1, 2), Color::red);
    EXPECT_EQ(texture.GetPixel(2, 2), Color::green);
    EXPECT_EQ(texture.GetPixel(1, 3), Color::blue);
    EXPECT_EQ(texture.GetPixel(2, 3), Color::white);
    EXPECT_EQ(texture.GetPixel(0, 2), Color::clear);
    EXPECT_THROW(texture.SetPixelBlock(3, 2, 2, 2, block), std::out_of_range);
    EXPECT_THROW(texture.SetPixelBlock(-1, 0, 2, 2, block), std::out_of_range);
    EXPECT_THROW(texture.SetPixelBlock(0, 0, 2, 1, block), std::invalid_argument);
}

// A picture holds no memory until it is written; packed, it reads, uploads, saves and takes writes exactly as
// it did plain, over runs longer and pixel stretches more varied than one run-length record holds.
TEST(TextureTest, APackedPictureKeepsEveryPixel) {
    struct Case {
        const char* name;
        int width, height;
        TextureFormat format;
        uint8_t (*byte)(int x, int y, int channel); // nullptr: never written
    };
    const Case cases[] = {
        {"clear", 300, 7, TextureFormat::RGBA32, nullptr},
        {"flat", 300, 7, TextureFormat::RGBA32, [](int, int, int c) { return uint8_t(c == 3 ? 255 : 40); }},
        {"bands", 300, 7, TextureFormat::RGBA32,
         [](int x, int y, int c) { return uint8_t((x / 140 + y + c) * 50); }},
        {"noise", 300, 7, TextureFormat::RGBA32,
         [](int x, int y, int c) { return uint8_t((x * 7919 + y * 104729 + c * 31) % 251); }},
        {"pairs", 300, 7, TextureFormat::RGBA32,
         [](int x, int y, int) { return uint8_t((x / 2 + y) % 2 * 255); }},
        {"glyphs", 300, 7, TextureFormat::Alpha8,
         [](int x, int y, int) { return uint8_t(x % 150 < 60 ? 0 : (x * 13 + y) % 256); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture(c.width, c.height, c.name, c.format);
        EXPECT_EQ(texture.cpuBytes(), 0u);
        std::vector<uint8_t> bytes(static_cast<size_t>(c.width) * c.height * texture.bytesPerPixel(), 0);
        if (c.byte) {
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    for (int ch = 0; ch < texture.bytesPerPixel(); ++ch)
                        bytes[(static_cast<size_t>(y) * c.width + x) * texture.bytesPerPixel() + ch] =
                            c.byte(x, y, ch);
            texture.SetPixelData(bytes);
        }
        const uint64_t version = texture.version();
        texture.Pack();
        EXPECT_EQ(texture.version(), version); // the same picture: nothing to upload again
        std::vector<uint8_t> scratch;
        const uint8_t* upload = texture.UploadData(scratch);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), upload));
        if (c.byte) {
            EXPECT_TRUE(texture.packed());
            EXPECT_LT(texture.cpuBytes(), bytes.size() * 2);
        }
        const uint8_t* last = &bytes[bytes.size() - texture.bytesPerPixel()];
        EXPECT_EQ(texture.GetPixel(c.width - 1, c.height - 1),
                  c.format == TextureFormat::Alpha8 ? Color::FromBytes(255, 255, 255, last[0])
                                                    : Color::FromBytes(last[0], last[1], last[2], last[3]));
        EXPECT_EQ(texture.pixelData(), bytes);
        EXPECT_FALSE(texture.packed());
        // A write into a packed picture leaves the other pixels as they were.
        texture.Pack();
        texture.SetPixel(150, 3, Color::white);
        std::vector<uint8_t> expected = bytes;
        const size_t at = (3 * static_cast<size_t>(c.width) + 150) * texture.bytesPerPixel();
        for (int ch = 0; ch < texture.bytesPerPixel(); ++ch)
            expected[at + ch] = 255;
        EXPECT_EQ(texture.pixelData(), expected);
    }
    // Flat pictures, such as the pictures of the models, pack to a small part of their size.
    Texture2D flat(512, 384, "flat");
    flat.SetPixels(std::vector<Color>(512 * 384, Color::green));
    flat.Pack();
    EXPECT_LT(flat.cpuBytes(), 512u * 384 * 4 / 20);
}

// One sprite serves the world and the interface: its size in units, its texture coordinates and the checks
// on its rectangle.
TEST(TextureTest, ASpriteIsARectangleOfItsTextureInUnits) {
    auto texture = std::make_shared<Texture2D>(200, 100, "atlas");
    auto sprite = Sprite::Create(texture, {50, 20, 100, 40}, {0.5f, 0}, 50, glm::vec4(4), "Icons/car");
    EXPECT_EQ(sprite->name(), "Icons/car");
    EXPECT_EQ(sprite->size(), glm::vec2(2, 0.8f));
    EXPECT_EQ(sprite->uv(), glm::vec4(0.25f, 0.2f, 0.75f, 0.6f));
    EXPECT_EQ(sprite->UvAt({0.5f, 0.5f}), glm::vec2(0.5f, 0.4f));
    EXPECT_EQ(Sprite::Create(texture, {0, 0, 10, 10})->name(), "atlas");
    EXPECT_THROW(Sprite::Create(texture, {150, 0, 51, 10}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 0, 10}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 10, 10}, {0.5f, 0.5f}, 0), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 10, 10}), std::invalid_argument);
}
