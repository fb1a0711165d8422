#include <cmath>
#include <string>
#include <vector>

#include "platform/render/RenderFixture.h"
#include "platform/render/Sprite.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
// A canvas without a scaler over the 96 x 96 offscreen picture: interface units are screen pixels.
class UiOverlayPassTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject& object = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = &object.AddComponent<Canvas>();
    }
    // An interface object of a size with its lower-left corner at an offset from its parent's (on the
    // canvas: a rectangle of screen pixels).
    static RectTransform& Place(const std::string& name, Transform& parent, glm::vec2 offset,
                                glm::vec2 size) {
        GameObject& object = GameObject::CreateWith<RectTransform>(name);
        auto& rt = static_cast<RectTransform&>(object.transform());
        rt.SetParent(&parent, false);
        rt.Place({0, 0}, {0, 0}, {0, 0}, offset, size);
        return rt;
    }
    Image& Plain(const std::string& name, Transform& parent, glm::vec2 min, glm::vec2 size, Color color) {
        Image& image = Place(name, parent, min, size).gameObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    static void ExpectColor(const Color& actual, const Color& expected, float tolerance = 2.0f / 255) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << actual.ToHex() << " for " << expected.ToHex();
        EXPECT_NEAR(actual.g, expected.g, tolerance) << actual.ToHex() << " for " << expected.ToHex();
        EXPECT_NEAR(actual.b, expected.b, tolerance) << actual.ToHex() << " for " << expected.ToHex();
    }
    Canvas* canvas = nullptr;
};

std::shared_ptr<Texture2D> Filled(int width, int height, Color color, const char* name) {
    auto texture = std::make_shared<Texture2D>(width, height, name);
    texture->SetPixels(std::vector<Color>(static_cast<size_t>(width) * height, color));
    return texture;
}
} // namespace

// Straight-alpha colours blend over the 3D picture and over each other in draw order, and each batch of the
// draw list is one draw call of the frame's figures.
TEST_F(UiOverlayPassTest, ImagesBlendOverTheWorldInDrawOrderAndEachBatchIsOneDrawCall) {
    Transform& root = canvas->transform();
    Plain("red", root, {10, 10}, {40, 40}, Color::red);
    Plain("blue", root, {30, 30}, {40, 40}, Color{0, 0, 1, 0.5f});
    auto picture = Frame();
    ExpectColor(picture->GetPixel(15, 15), Color::red);
    ExpectColor(picture->GetPixel(40, 40), Color{0.5f, 0, 0.5f});    // blue over red
    ExpectColor(picture->GetPixel(60, 60), Color{0.1f, 0.2f, 0.8f}); // over the world
    ExpectColor(picture->GetPixel(80, 80), kClear);                  // untouched
    const UiDrawList& list = UiSystem::Get().drawList();
    ASSERT_EQ(list.batches().size(), 1u); // both plain, so both white: one batch
    int withInterface = Graphics::lastFrameStats().drawCalls;
    int64_t triangles = Graphics::lastFrameStats().triangles;

    // A picture of another texture between them splits the run into three batches.
    auto sprite = Sprite::Create(Filled(4, 4, Color::green, "green"), {0, 0, 4, 4}, {0.5f, 0.5f}, 1);
    Image& middle = Plain("green", root, {60, 10}, {20, 20}, Color::white);
    middle.transform().SetSiblingIndex(1);
    middle.SetSprite(sprite);
    picture = Frame();
    ExpectColor(picture->GetPixel(70, 20), Color::green);
    EXPECT_EQ(UiSystem::Get().drawList().batches().size(), 3u);
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, withInterface + 2);
    EXPECT_EQ(Graphics::lastFrameStats().triangles, triangles + 2);
}

// A mask's scissor box holds the pixels whose centres lie in its rectangle, as pointers are caught: a
// rectangle from x 20.3 to 59.6 keeps the columns 20 to 59.
TEST_F(UiOverlayPassTest, AMaskCutsItsChildrenAtThePixelsWhoseCentresItHolds) {
    RectTransform& mask = Place("mask", canvas->transform(), {20.3f, 30.7f}, {39.3f, 20});
    mask.gameObject().AddComponent<RectMask2D>();
    Plain("child", mask, {-20, -30}, {96, 96}, Color::red);
    auto picture = Frame();
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{19, 40, false}, {20, 40, true}, {59, 40, true}, {60, 40, false},
                          {40, 30, false}, {40, 31, true}, {40, 50, true}, {40, 51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ExpectColor(picture->GetPixel(c.x, c.y), c.inside ? Color::red : kClear);
    }
}

// Letters at whole pixels show their glyph page's coverage one to one: white text over black is exactly the
// coverage, with no blur from sampling between texels and no letter upside down.
TEST_F(UiOverlayPassTest, TextIsDrawnPixelForPixelFromItsGlyphPage) {
    Plain("black", canvas->transform(), {0, 0}, {96, 96}, Color::black);
    RectTransform& rt = Place("label", canvas->transform(), {4, 30}, {90, 40});
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetText("Soy gR");
    label.SetFontSize(22);
    label.SetAlignment(TextAnchor::MiddleLeft);
    auto picture = Frame();

    const UiDrawList& list = UiSystem::Get().drawList();
    int compared = 0, inked = 0;
    for (const UiDrawBatch& batch : list.batches()) {
        if (!batch.texture || batch.texture->format() != TextureFormat::Alpha8) continue;
        const Texture2D& page = *batch.texture;
        for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            const UiVertex* v = &list.vertices()[q * 4];
            glm::vec2 min = v[0].position, max = v[2].position;
            ASSERT_EQ(min, glm::round(min));
            glm::vec2 texel = v[0].uv * glm::vec2(page.width(), page.height());
            for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
                for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
                    float coverage = page.GetPixel(static_cast<int>(texel.x) + x - static_cast<int>(min.x),
                                                   static_cast<int>(texel.y) + y - static_cast<int>(min.y))
                                         .a;
                    EXPECT_NEAR(picture->GetPixel(x, y).g, coverage, 2.0f / 255) << x << ", " << y;
                    ++compared;
                    inked += coverage > 0.5f;
                }
        }
    }
    EXPECT_GT(compared, 300);
    EXPECT_GT(inked, 60);
}

// The overlay uploads a texture again whenever it changes: a sprite repainted between frames, and a glyph
// first used in the second frame (so it lands on the page after the page's first upload).
TEST_F(UiOverlayPassTest, TexturesThatChangeAreUploadedAgain) {
    auto texture = Filled(4, 4, Color::red, "repainted");
    Image& image = Plain("image", canvas->transform(), {10, 10}, {30, 30}, Color::white);
    image.SetSprite(Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 1));
    Plain("black", canvas->transform(), {50, 10}, {40, 40}, Color::black);
    RectTransform& rt = Place("label", canvas->transform(), {50, 10}, {40, 40});
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetFontSize(31); // a size no other test of this process uses, so its glyphs are new
    label.SetAlignment(TextAnchor::MiddleCenter);
    auto picture = Frame();
    ExpectColor(picture->GetPixel(25, 25), Color::red);
    size_t glyphs = GlyphAtlas::Shared().glyphCount();

    texture->SetPixels(std::vector<Color>(16, Color::green));
    label.SetText("\u0416");
    picture = Frame();
    ExpectColor(picture->GetPixel(25, 25), Color::green);
    EXPECT_GT(GlyphAtlas::Shared().glyphCount(), glyphs);
    int ink = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 50; x < 90; ++x)
            ink += picture->GetPixel(x, y).r > 0.8f;
    EXPECT_GT(ink, 20);
}

// A nine-sliced picture covers its rectangle once everywhere: a translucent picture stretched over the world
// blends exactly once on every pixel, with no doubled lines where slices meet and no gaps between them.
TEST_F(UiOverlayPassTest, ANineSlicedPictureHasNoSeams) {
    auto texture = Filled(16, 16, Color{1, 1, 1, 0.5f}, "panel");
    auto panel = Sprite::Create(texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 1, glm::vec4(5), "panel");
    for (glm::vec2 min : {glm::vec2(3, 3), glm::vec2(50.4f, 40.6f)}) {
        Image& image = Plain("sliced", canvas->transform(), min, {41.3f, 37.7f}, Color::red);
        image.SetSprite(panel);
        image.SetType(Image::Type::Sliced);
    }
    auto picture = Frame();
    Color once{0.6f, 0.2f, 0.3f}; // half red over the clear colour
    std::vector<Rect> areas = {Rect{3, 3, 41.3f, 37.7f}, Rect{50.4f, 40.6f, 41.3f, 37.7f}};
    int covered = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool inside = false;
            for (const Rect& r : areas)
                inside = inside || r.Contains({x + 0.5f, y + 0.5f});
            Color c = picture->GetPixel(x, y);
            bool ok = inside ? std::abs(c.r - once.r) < 2.5f / 255 && std::abs(c.g - once.g) < 2.5f / 255
                             : std::abs(c.r - kClear.r) < 2.5f / 255 && std::abs(c.g - kClear.g) < 2.5f / 255;
            EXPECT_TRUE(ok) << x << ", " << y << ": " << c.ToHex();
            covered += inside;
        }
    EXPECT_GT(covered, 2500);
}

// A packed picture is drawn from its runs without keeping them unpacked, and drawn the same again after the
// GL context closed and a new one opened (the new context has no copy of it until it is uploaded afresh).
TEST_F(UiOverlayPassTest, APackedPictureIsDrawnAgainInANewContext) {
    auto texture = std::make_shared<Texture2D>(8, 4, "packed");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, x < 4 ? Color::red : Color::blue);
    texture->Pack();
    const size_t packedBytes = texture->cpuBytes();
    ASSERT_LT(packedBytes, 8u * 4 * 4);
    Image& image = Plain("image", canvas->transform(), {10, 10}, {80, 40}, Color::white);
    image.SetSprite(Sprite::Create(texture, {0, 0, 8, 4}, {0.5f, 0.5f}, 1));
    for (int context = 0; context < 2; ++context) {
        SCOPED_TRACE(context);
        if (context == 1) {
            Graphics::CloseContext();
            Graphics::CreateOffscreenContext(kSize, kSize);
        }
        auto picture = Frame();
        ASSERT_TRUE(picture);
        ExpectColor(picture->GetPixel(20, 30), Color::red);
        ExpectColor(picture->GetPixel(80, 30), Color::blue);
        EXPECT_TRUE(texture->packed());
        EXPECT_EQ(texture->cpuBytes(), packedBytes);
    }
}
