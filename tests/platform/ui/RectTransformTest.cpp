#include <cmath>

#include "UiFixture.h"

namespace {
using RectTransformTest = UiTest;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
} // namespace

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesAtTwoResolutionsAndBothMatchWeights) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale; // expected canvas scale factor
    };
    const Case cases[] = {
        {{1080, 1920}, 0, 1.0f},
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 2400}, 0, 1.0f},  // a tall phone fitted by width
        {{1080, 2400}, 1, 1.25f}, // ... and by height
        {{1536, 2048}, 0.5f, std::exp2((std::log2(1536.f / 1080) + std::log2(2048.f / 1920)) / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas& canvas = MakeCanvas(c.match);
        Transform& root = canvas.transform();
        // A 200 x 100 box anchored to the top-right corner, pivot at its own top-right, 20 units in.
        RectTransform& corner = MakeRect("corner", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
        // A bar stretched across the bottom with 10-unit margins, 80 high.
        RectTransform& bar = MakeRect("bar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 80});
        // A child centred in the corner box, rotated a quarter turn.
        RectTransform& child =
            MakeRect("child", corner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
        child.SetLocalEulerAngles({0, 0, 90});
        Canvas::ForceUpdateCanvases();

        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        glm::vec2 canvasSize = c.screen / c.scale;
        ExpectNear(canvas.rectTransform().size(), canvasSize, 0.01f);

        auto corners = corner.GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
        ExpectNear(glm::vec2(corners[2]), c.screen - glm::vec2(20, 20) * c.scale, 0.01f);
        ExpectNear(glm::vec2(corners[0]), c.screen - glm::vec2(220, 120) * c.scale, 0.01f);
        ExpectNear(bar.size(), {canvasSize.x - 20, 80}, 0.01f);
        ExpectNear(glm::vec2(bar.GetWorldCorners()[0]), glm::vec2(10, 10) * c.scale, 0.01f);
        ExpectNear(glm::vec2(child.position()), c.screen - glm::vec2(120, 70) * c.scale, 0.01f);
        // Turned a quarter, the 40 x 20 child stands 20 wide and 40 high on the screen.
        ExpectNear(child.worldRect().size(), glm::vec2(20, 40) * c.scale, 0.01f);
        EXPECT_TRUE(child.ContainsScreenPoint(glm::vec2(child.position()) + glm::vec2(0, 18) * c.scale));
        EXPECT_FALSE(child.ContainsScreenPoint(glm::vec2(child.position()) + glm::vec2(18, 0) * c.scale));
        Object::Destroy(canvas.gameObject());
        Engine::Frame();
    }
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStepWhenTheParentResizes) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel =
        MakeRect("panel", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    Canvas::ForceUpdateCanvases();
    // A fill image anchored to the panel's left edge, moved by local position as a fill bar does.
    RectTransform& fill = MakeRect("fill", panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {400, 30});
    EXPECT_NEAR(fill.localPosition().x, -200, 1e-4);
    fill.SetLocalPosition({-300, 0, 0});
    ExpectNear(fill.anchoredPosition(), {-100, 0});

    // Widening the panel moves its left edge; the fill keeps its offset from that edge.
    panel.SetSizeDelta({600, 300});
    ExpectNear(fill.anchoredPosition(), {-100, 0});
    EXPECT_NEAR(fill.localPosition().x, -400, 1e-4);

    // Re-parenting that keeps the world pose re-expresses the anchored position in the new parent.
    glm::vec3 world = fill.position();
    fill.SetParent(&canvas.transform(), true);
    ExpectNear(glm::vec2(fill.position()), glm::vec2(world));
    ExpectNear(fill.anchoredPosition(), glm::vec2(fill.localPosition()) - fill.AnchorReference());

    // Re-parenting that keeps local values keeps the anchored position in the new parent's frame.
    fill.SetParent(&panel, false);
    ExpectNear(fill.anchoredPosition(), glm::vec2(fill.localPosition()) - fill.AnchorReference());
}

TEST_F(RectTransformTest, MatchWeightChangedEveryFrameRescalesTheCanvas) {
    Screen::SetResolution(1080, 2400);
    Canvas& canvas = MakeCanvas(0);
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    Engine::Frame();
    EXPECT_NEAR(canvas.rectTransform().localScale().x, 1.0f, 1e-5);
    scaler->SetMatchWidthOrHeight(1);
    Engine::Frame();
    EXPECT_NEAR(canvas.rectTransform().localScale().x, 1.25f, 1e-5);
    EXPECT_NEAR(canvas.rectTransform().size().y, 1920, 0.01);
}
