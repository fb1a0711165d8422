/*
 * Drives the engine clock by whole frames, and once by a hand-fed long frame, then compares
 * elapsed time and step counts with worked-out sums. A counting behaviour records each fixed step
 * it receives. Settings are made before the frames they should affect.
 */
#include "platform/core/Time.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {
// Counts fixed steps and remembers the delta time seen inside them.
struct StepCounter : Behaviour {
    int steps = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++steps;
        fixedDelta = Time::deltaTime();
    }
};
using TimeTest = EngineTest;
} // namespace

TEST_F(TimeTest, HeadlessClockAdvancesExactlyOneSixtiethPerFrame) {
    Engine::RunFrames(600);
    EXPECT_EQ(Time::frameCount(), 600u);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 10.0, 1e-6);
    EXPECT_NEAR(Time::time(), 10.0, 1e-4);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(TimeTest, FixedStepsFollowTheAccumulator) {
    struct Case {
        float fixedDelta;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Expected steps are frames / 60 * timeScale / fixedDelta: 60 frames at 0.02 give 1 / 0.02 =
    // 50, and half scale gives 0.5 * 60 = 30.
    const Case cases[] = {
        {1.0f / 60.0f, 1, 600, 600}, // the game's own setting: one step per frame, never zero or two
        {0.02f, 1, 60, 50},
        {1.0f / 60.0f, 0.5f, 60, 30},
        {1.0f / 60.0f, 0, 60, 0},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Time::SetFixedDeltaTime(c.fixedDelta);
        Time::SetTimeScale(c.timeScale);
        auto& counter = GameObject::Create("counter").AddComponent<StepCounter>();
        Engine::RunFrames(c.frames);
        EXPECT_EQ(counter.steps, c.expectedSteps) << c.fixedDelta << " at scale " << c.timeScale;
        // With no step run, the counter's fixedDelta still holds its initial 0, so there is
        // nothing to compare.
        if (c.expectedSteps) {
            EXPECT_FLOAT_EQ(counter.fixedDelta, c.fixedDelta);
        }
    }
}

TEST_F(TimeTest, LongFramesAreCappedBeforeTheTimeScale) {
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(2.0);
    // The cap comes first: 2 s becomes 1/3 s, and half scale makes that 1/6 s. Scaling first would
    // leave 1 s, capped to 1/3 s.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
    EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(0), std::invalid_argument);
}
