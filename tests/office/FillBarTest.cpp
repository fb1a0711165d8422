/*
 * Drives a FillBar through direct fills and through a timed glide, reading the fill's local
 * position after each step. A fill shifts the image by the missing share of its own size, so a
 * full bar rests at 0 and an empty one at minus its width. The glide test advances frame by frame,
 * because the bar moves only as frames run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "office/FillBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class FillBarTest : public EngineTest {
protected:
    // A 400 x 60 fill image under a frame of the same size.
    FillBar& MakeBar() {
        GameObject& frame = GameObject::CreateWith<RectTransform>("Frame");
        static_cast<RectTransform&>(frame.transform())
            .Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
        GameObject& fill = GameObject::CreateWith<RectTransform>("Fill");
        auto& rt = static_cast<RectTransform&>(fill.transform());
        rt.SetParent(&frame.transform(), false);
        rt.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
        // A depth other than 0 lets the test tell a kept z from one overwritten with 0.
        rt.SetLocalPosition({0, 0, 3});
        return fill.AddComponent<FillBar>();
    }
};

TEST_F(FillBarTest, TheImageSlidesByTheShareOfTheRangeAndValuesAreNotClamped) {
    FillBar& bar = MakeBar();
    EXPECT_FLOAT_EQ(bar.sizex, 400);
    EXPECT_FLOAT_EQ(bar.sizey, 60);
    struct Case {
        float cur, min, max, x;
    };
    // The offset is (share - 1) x 400: 12 of 10 gives 0.2 x 400 = 80, past the full position, and
    // 150 in 100 to 200 gives -200, which shows that the minimum is subtracted first.
    for (const Case& c : {Case{5, 0, 10, -200}, Case{12, 0, 10, 80}, Case{10, 0, 10, 0}, Case{0, 0, 10, -400},
                          Case{150, 100, 200, -200}}) {
        SCOPED_TRACE(c.cur);
        bar.SetFilling(c.cur, c.min, c.max);
        EXPECT_FLOAT_EQ(bar.transform().localPosition().x, c.x);
        EXPECT_FLOAT_EQ(bar.transform().localPosition().y, 0);
        // The depth is the image's own.
        EXPECT_FLOAT_EQ(bar.transform().localPosition().z, 3);
    }
    // One of four leaves three quarters of the 60 height missing, hence -45, and x returns to 0
    // from the last case's -200.
    bar.SetFillingVertical(1, 0, 4);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, -45);
    bar.ResetPosition();
    EXPECT_FLOAT_EQ(bar.transform().localPosition().x, -400);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, 0);
}

TEST_F(FillBarTest, AGlideMovesFastWhenFarAndStopsWithinTheThreshold) {
    FillBar& bar = MakeBar();
    Engine::Frame();
    bar.ResetPosition();
    bar.StartMove(10, 0, 10);
    EXPECT_TRUE(bar.moving);
    EXPECT_FLOAT_EQ(bar.dist, 400);
    Engine::Frame();
    // sqrt(4 x 400) x 20 / 60 in the first frame.
    const float first = bar.transform().localPosition().x + 400;
    EXPECT_NEAR(first, std::sqrt(1600.0f) * 20 / 60, 0.01f);
    float previousStep = first;
    float x = bar.transform().localPosition().x;
    int frames = 1;
    // The frame cap ends the loop if the glide never stops, and the check on moving after it then
    // fails.
    while (bar.moving && frames < 600) {
        Engine::Frame();
        ++frames;
        float step = bar.transform().localPosition().x - x;
        x = bar.transform().localPosition().x;
        // It slows as it arrives and never passes the target.
        EXPECT_LE(step, previousStep + 1e-3f);
        EXPECT_LE(x, 0);
        previousStep = step;
    }
    EXPECT_FALSE(bar.moving);
    // The target is x = 0, so -x is the distance left.
    EXPECT_LT(-x, bar.threshold);
    // More than 20 frames rules out a jump straight to the target.
    EXPECT_GT(frames, 20);
    // Stopped, it stays where it is.
    Engine::Frame();
    EXPECT_FLOAT_EQ(bar.transform().localPosition().x, x);
}

} // namespace
