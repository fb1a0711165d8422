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
