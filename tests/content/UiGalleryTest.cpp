#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "content/ContentRegistry.h"
#include "content/sprites/GameSprites.h"
#include "content/tools/UiGallery.h"
#include "content/ui/Theme.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {
using UiGalleryTest = EngineTest;
}

namespace {
RectTransform& Named(const char* name) {
    GameObject* object = GameObject::Find(name);
    if (!object) throw std::out_of_range(std::string("no object named ") + name);
    return static_cast<RectTransform&>(object->transform());
}

bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
} // namespace

// Builds the gallery at a phone's two common sizes and draws it through the renderer's offscreen context:
// every label lays out without a missing character, and the picture shows the header's orange and its white
// title where the layout puts them. With SOYROAD_SCREENSHOT_DIR set, pictures of both sizes are written there
// to look at.
TEST_F(UiGalleryTest, ShowsEveryWidgetWithoutMissingGlyphsAtBothSizes) {
    ContentRegistry::RegisterAll();
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        SCOPED_TRACE(size.x);
        Graphics::CreateOffscreenContext(size.x, size.y);
        SceneManager::LoadScene(UiGallery::sceneName);
        Engine::RunFrames(30);
        auto texts = World::Get().FindObjectsOfType<Text>();
        EXPECT_GT(texts.size(), 40u);
        for (Text* text : texts)
            EXPECT_TRUE(text->missingCharacters().empty()) << text->text();
        const UiDrawList& list = UiSystem::Get().drawList();
        EXPECT_GT(list.quadCount(), 500u);

        auto picture = Graphics::ReadPixels();
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width(), size.x);
        ASSERT_EQ(picture->height(), size.y);
        // The header's face below its highlight, between the title and the money panel: the theme's orange.
        RectTransform& header = Named("Header");
        Rect face = header.worldRect();
        glm::ivec2 at(face.center().x, face.y + face.height * 0.3f);
        EXPECT_TRUE(Near(picture->GetPixel(at.x, at.y), Theme::kOrange, 3.0f / 255))
            << picture->GetPixel(at.x, at.y).ToHex();
        // The title's letters are white on it: a good part of the pixels over the words "Soy Road".
        Transform* titleObject = header.Find("Title");
        ASSERT_TRUE(titleObject);
        Rect title = static_cast<RectTransform*>(titleObject)->worldRect();
        int white = 0;
        for (int y = static_cast<int>(title.yMin()); y < static_cast<int>(title.yMax()); ++y)
            for (int x = static_cast<int>(title.xMin()); x < static_cast<int>(title.xMin() + size.x * 0.25f);
                 ++x)
                white += Near(picture->GetPixel(x, y), Color::white, 4.0f / 255);
        EXPECT_GT(white, static_cast<int>(title.height * size.x * 0.25f * 0.04f));
        if (const char* dir = std::getenv("SOYROAD_SCREENSHOT_DIR")) {
            std::string file = std::string(dir) + "/UiGallery-" + std::to_string(size.x) + "x" +
                               std::to_string(size.y) + ".png";
            EXPECT_TRUE(picture->SaveAsPng(file)) << file;
        }
    }
}

TEST_F(UiGalleryTest, TheSpriteAtlasHoldsPanelsIconsAndOneFlagPerLanguage) {
    for (const char* path : {"Sprites/Panel", "Sprites/Button", "Sprites/BarFill", "Icons/truck", "Flags/jp"})
        EXPECT_NO_THROW(GameSprites::Get(path)) << path;
    // Icons are drawn from the icon font: each has ink, and a flag is not a blank picture.
    const Texture2D& atlas = GameSprites::atlas();
    for (const std::string& path :
         {std::string("Icons/star"), std::string("Flags/kr"), std::string("Flags/ua")}) {
        const Rect& r = GameSprites::Get(path)->rect();
        int opaque = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x) {
                opaque += atlas.GetPixel(x, y).a > 128 / 255.0f;
            }
        EXPECT_GT(opaque, static_cast<int>(r.width * r.height / 10)) << path;
    }
    EXPECT_THROW(GameSprites::Get("Flags/xx"), std::out_of_range);
}

// Filtering reads past a picture's edge and into the clear around its shapes: the atlas repeats each
// picture's edge into the padding around it, and clear pixels carry the colour of the shape beside them, so
// a stretched picture does not fade at its edges and a shape's rim does not darken.
TEST_F(UiGalleryTest, PicturesKeepTheirOwnColoursPastTheirEdges) {
    const Texture2D& atlas = GameSprites::atlas();
    for (const char* path : {"Sprites/White", "Sprites/GradientVertical", "Flags/de"}) {
        SCOPED_TRACE(path);
        const Rect& r = GameSprites::Get(path)->rect();
        int midX = static_cast<int>(r.center().x), midY = static_cast<int>(r.center().y);
        EXPECT_EQ(atlas.GetPixel(static_cast<int>(r.xMin()) - 1, midY),
                  atlas.GetPixel(static_cast<int>(r.xMin()), midY));
        EXPECT_EQ(atlas.GetPixel(static_cast<int>(r.xMax()), midY),
                  atlas.GetPixel(static_cast<int>(r.xMax()) - 1, midY));
        EXPECT_EQ(atlas.GetPixel(midX, static_cast<int>(r.yMin()) - 1),
                  atlas.GetPixel(midX, static_cast<int>(r.yMin())));
        EXPECT_EQ(atlas.GetPixel(midX, static_cast<int>(r.yMax())),
                  atlas.GetPixel(midX, static_cast<int>(r.yMax()) - 1));
    }
    // Around the white panel, the clear pixels are white too.
    const Rect& panel = GameSprites::Get("Sprites/Panel")->rect();
    Color outside = atlas.GetPixel(static_cast<int>(panel.center().x), static_cast<int>(panel.yMin()));
    EXPECT_EQ(outside.a, 0.0f);
    EXPECT_EQ(outside.r, 1.0f);
    EXPECT_EQ(outside.b, 1.0f);
}
