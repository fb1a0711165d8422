/*
 * Renders small offscreen frames with the performance overlay hidden and shown, and compares
 * pixels, the overlay's text and the frame statistics between the two states. The fixture covers
 * the picture in red, so a darkened corner pixel proves that the overlay was drawn on top. One
 * test toggles it through injected F3 presses, while the other switches it on directly and matches
 * its text against the last frame's figures.
 */
#include <limits>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PerformanceOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
// The 96 x 96 offscreen picture covered by a red interface image on a canvas sorted above any other, so "over
// everything" can be seen.
class PerformanceOverlayTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UiSystem::Install();
        PerformanceOverlay::Install();
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        // No sorting order can exceed this one, so the overlay cannot pass by merely having a
        // larger number.
        canvasObject.AddComponent<Canvas>().SetSortingOrder(std::numeric_limits<int>::max());
        GameObject& imageObject = GameObject::CreateWith<RectTransform>("Red");
        auto& rt = static_cast<RectTransform&>(imageObject.transform());
        rt.SetParent(&canvasObject.transform(), false);
        rt.Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {kSize, kSize});
        imageObject.AddComponent<Image>().SetColor(Color::red);
    }
    // The frame between press and release lets the key be seen going down. The release gets no
    // frame of its own, so callers render again before checking pixels.
    void PressF3() {
        Input::InjectKey("f3", true);
        Frame();
        Input::InjectKey("f3", false);
    }
};
} // namespace

TEST_F(PerformanceOverlayTest, F3ShowsTheFiguresOverTheInterfaceAndHidesThemAgain) {
    auto picture = Frame();
    EXPECT_FALSE(PerformanceOverlay::visible());
    EXPECT_TRUE(PerformanceOverlay::text().empty());
    // Rows count upwards: with kSize 96 this is pixel (2, 94), near the top-left corner.
    EXPECT_FLOAT_EQ(picture->GetPixel(2, kSize - 2).r, 1.0f);
    int hiddenCalls = Graphics::lastFrameStats().drawCalls;

    PressF3();
    ASSERT_TRUE(PerformanceOverlay::visible());
    picture = Frame();
    // The dark panel in the top-left corner is drawn over the red interface; the far corner stays red.
    EXPECT_LT(picture->GetPixel(2, kSize - 2).r, 0.6f);
    EXPECT_FLOAT_EQ(picture->GetPixel(kSize - 2, 2).r, 1.0f);
    const std::string& text = PerformanceOverlay::text();
    for (const char* figure : {"frame ", " ms", "draw calls ", "triangles ", "memory ", " MB"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in\n" << text;
    // It counts its own drawing: the panel and a glyph page.
    EXPECT_GE(Graphics::lastFrameStats().drawCalls, hiddenCalls + 2);

    PressF3();
    EXPECT_FALSE(PerformanceOverlay::visible());
    picture = Frame();
    EXPECT_FLOAT_EQ(picture->GetPixel(2, kSize - 2).r, 1.0f);
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, hiddenCalls) << "hidden, it draws nothing";
}

TEST_F(PerformanceOverlayTest, TheFiguresAreTheLastFramesAndFollowTheScene) {
    PerformanceOverlay::SetVisible(true);
    // The scene stays the same throughout, so the newest statistics match the text even if it was
    // written a few frames earlier.
    for (int i = 0; i < PerformanceOverlay::kRefreshFrames + 1; ++i)
        Frame();
    const FrameStats& stats = Graphics::lastFrameStats();
    EXPECT_NE(PerformanceOverlay::text().find("draw calls " + std::to_string(stats.drawCalls)),
              std::string::npos)
        << PerformanceOverlay::text();
    // 1 << 20 is 1,048,576 bytes, a floor that a reading of zero fails.
    EXPECT_GT(PerformanceOverlay::residentBytes(), 1 << 20);
}
