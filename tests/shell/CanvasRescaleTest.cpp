#include "shell/CanvasRescale.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class CanvasRescaleTest : public EngineTest {
protected:
    void TearDown() override {
        Screen::SetSafeAreaOverride(std::nullopt);
        EngineTest::TearDown();
    }
    // A canvas made for 1080 x 1920 with match weight 0.4, fitted by a CanvasRescale set on the scene object.
    static CanvasScaler& MakeCanvas() {
        World::Get().BeginBatch();
        GameObject& object = GameObject::CreateWith<RectTransform>("Canvas");
        object.AddComponent<Canvas>();
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.4f);
        auto& rescale = object.AddComponent<CanvasRescale>();
        rescale.tabletMatch = 1;
        rescale.tightScaleFactor = 0.9f;
        World::Get().EndBatch();
        return scaler;
    }
};

TEST_F(CanvasRescaleTest, TheSafeAreasShapeChoosesTheMatchWeight) {
    // Already fitted when it is created: a tablet.
    Screen::SetSafeAreaOverride(Rect{0, 0, 1536, 2048});
    CanvasScaler& scaler = MakeCanvas();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1);

    struct Case {
        float width, height, weight;
    };
    const float tight = 0.9f * 0.4f * (1080.0f / 1920.0f);
    // One canvas through every shape in turn: the weight it was made with is read once and comes back.
    const Case cases[] = {
        {700, 1000, 0.4f},           // exactly 0.7 keeps the canvas's own weight
        {701, 1000, 1},              // wider: the tablet weight
        {560, 1000, 0.4f},           // exactly 0.56 keeps it too
        {559, 1000, tight * 0.559f}, // narrower: leaning toward the width
        {540, 960, 0.4f},            // the reference shape
        {1000, 1000, 1},
        {450, 1000, tight * 0.45f},
        {600, 1000, 0.4f},
    };
    for (const Case& c : cases) {
        // A safe area away from the corner, as under a notch: only its shape counts.
        Screen::SetSafeAreaOverride(Rect{20, 80, c.width, c.height});
        Engine::Frame();
        EXPECT_NEAR(scaler.matchWidthOrHeight(), c.weight, 1e-6) << c.width << " x " << c.height;
    }
}

} // namespace
