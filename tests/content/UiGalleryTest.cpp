#include <cstdlib>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "content/ContentRegistry.h"
#include "content/scenes/UiGallery.h"
#include "content/sprites/GameSprites.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRasterizer.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {
using UiGalleryTest = EngineTest;
}

// Builds the gallery at a phone's two common sizes; every label lays out without a missing character, and the
// interface draws. With SOYROAD_SCREENSHOT_DIR set, pictures of both sizes are written there to look at.
TEST_F(UiGalleryTest, ShowsEveryWidgetWithoutMissingGlyphsAtBothSizes) {
    ContentRegistry::RegisterAll();
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        SCOPED_TRACE(size.x);
        Screen::SetResolution(size.x, size.y);
        SceneManager::LoadScene(UiGallery::sceneName);
        Engine::RunFrames(30);
        auto texts = World::Get().FindObjectsOfType<Text>();
        EXPECT_GT(texts.size(), 40u);
        for (Text* text : texts)
            EXPECT_TRUE(text->missingCharacters().empty()) << text->text();
        const UiDrawList& list = UiSystem::Get().drawList();
        EXPECT_GT(list.quadCount(), 500u);
        if (const char* dir = std::getenv("SOYROAD_SCREENSHOT_DIR")) {
            auto pixels = UiRasterizer::Render(list, size.x, size.y, Color::black);
            std::string file = std::string(dir) + "/UiGallery-" + std::to_string(size.x) + "x" +
                               std::to_string(size.y) + ".png";
            EXPECT_NE(stbi_write_png(file.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4), 0) << file;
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
