/*
 * Starts coroutines on a behaviour and follows their progress through the lines they write to its
 * log. A sequence runs up to its first wait inside StartSequence; after that, engine frames resume
 * it once the awaited time, frame, fixed step or condition has come. The returned handle tells
 * whether it is still running. Sequences belong to their behaviour's object, so several tests
 * switch that object off or destroy it and check that the sequence ends with it.
 */
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
// A behaviour whose sequences write what they did into a log.
class Runner : public Behaviour {
public:
    std::vector<std::string> log;

    Sequence Steps(float seconds, bool realtime) {
        log.push_back("first");
        if (realtime)
            co_await Wait::Realtime(seconds);
        else
            co_await Wait::Seconds(seconds);
        log.push_back("after wait");
    }
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Noted before the wait, so the first number is the frame in which the sequence was
            // started.
            log.push_back("frame " + std::to_string(Time::frameCount()));
            co_await Wait::Frame();
        }
    }
    Sequence Child() {
        log.push_back("child start");
        co_await Wait::Frame();
        log.push_back("child end");
    }
    Sequence Parent() {
        log.push_back("parent start");
        // Awaiting the child runs its first step at once, and the parent goes on when the child
        // has ended.
        co_await Child();
        log.push_back("parent end");
    }
    Sequence Forever() {
        for (;;) {
            log.push_back("tick");
            co_await Wait::Frame();
        }
    }
    // The coroutine keeps the reference, not a copy, so the caller's bool must live as long as the
    // sequence waits.
    Sequence UntilFlag(const bool& flag) {
        co_await Wait::Until([&flag] { return flag; });
        log.push_back("flag seen");
    }
    Sequence Fixed() {
        co_await Wait::FixedStep();
        log.push_back(Time::inFixedTimeStep() ? "in fixed step" : "outside");
    }
    Sequence Throws() {
        // The wait moves the exception out of StartSequence and into a later resume by the engine.
        co_await Wait::Frame();
        throw std::runtime_error("boom");
    }
};

class SequenceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::SetFixedDeltaTime(1.0f / 60.0f);
        // Each test gets its own runner with an empty log.
        runner = &GameObject::Create("runner").AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};
} // namespace

TEST_F(SequenceTest, FirstStepRunsAtOnce) {
    runner->StartSequence(runner->Steps(1.0f, false));
    EXPECT_EQ(runner->log, std::vector<std::string>{"first"});
}

TEST_F(SequenceTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeWaitsGoOn) {
    Runner& other = GameObject::Create("other").AddComponent<Runner>();
    runner->StartSequence(runner->Steps(0.5f, false));
    other.StartSequence(other.Steps(0.5f, true));
    Time::SetTimeScale(0);
    // 60 frames of 1/60 s are one second of real time, enough for the 0.5 s real-time wait, while
    // game time does not move.
    Engine::RunFrames(60);
    EXPECT_EQ(runner->log.size(), 1u);
    EXPECT_EQ(other.log.back(), "after wait");
    Time::SetTimeScale(1);
    // 29 frames give about 0.483 s of game time and the two below bring it to about 0.517 s.
    // Checking on both sides of frame 30 avoids depending on rounding at exactly 0.5 s.
    Engine::RunFrames(29);
    EXPECT_EQ(runner->log.size(), 1u);
    Engine::RunFrames(2);
    EXPECT_EQ(runner->log.back(), "after wait");
}

TEST_F(SequenceTest, FrameWaitsResumeOncePerFrame) {
    uint64_t start = Time::frameCount();
    runner->StartSequence(runner->Frames(3));
    // Two frames more than the sequence needs, to show that nothing is logged after its end.
    Engine::RunFrames(5);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame " + std::to_string(start),
                                                     "frame " + std::to_string(start + 1),
                                                     "frame " + std::to_string(start + 2)}));
}

TEST_F(SequenceTest, AwaitingASequenceRunsItAndGoesOnWhenItEnds) {
    SequenceHandle handle = runner->StartSequence(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(handle.running());
    // One frame finishes both: the parent resumes in the same frame in which the child ends.
    Engine::Frame();
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_FALSE(handle.running());
}

TEST_F(SequenceTest, SequenceEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    SequenceHandle handle = runner->StartSequence(runner->Forever());
    Engine::RunFrames(2);
    size_t ticks = runner->log.size();
    runner->gameObject().SetActive(false);
    // Holds at once, without a frame in between. Reactivating the object afterwards does not
    // revive the sequence, so the tick count stays put.
    EXPECT_FALSE(handle.running());
    runner->gameObject().SetActive(true);
    Engine::RunFrames(3);
    EXPECT_EQ(runner->log.size(), ticks);

    Runner& doomed = GameObject::Create("doomed").AddComponent<Runner>();
    SequenceHandle second = doomed.StartSequence(doomed.Forever());
    Object::Destroy(doomed.gameObject());
    // Destruction takes effect at the end of the frame, so the handle is checked after one.
    Engine::Frame();
    EXPECT_FALSE(second.running());
}

TEST_F(SequenceTest, DisablingTheBehaviourAloneKeepsItsSequences) {
    SequenceHandle handle = runner->StartSequence(runner->Forever());
    runner->SetEnabled(false);
    Engine::RunFrames(2);
    EXPECT_TRUE(handle.running());
    // One tick from the start and one for each of the two frames.
    EXPECT_EQ(runner->log.size(), 3u);
}

TEST_F(SequenceTest, StopAndPredicateAndFixedStepWaits) {
    SequenceHandle forever = runner->StartSequence(runner->Forever());
    runner->StopSequence(forever);
    runner->StopSequence(forever); // a second stop does nothing
    bool flag = false;
    runner->StartSequence(runner->UntilFlag(flag));
    runner->StartSequence(runner->Fixed());
    Engine::RunFrames(3);
    flag = true;
    Engine::Frame();
    // The single "tick" comes from the immediate first step, before the stop. The flag stays false
    // for three frames, so "flag seen" follows the fixed step.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"tick", "in fixed step", "flag seen"}));
}

TEST_F(SequenceTest, AFailingSequenceIsLoggedAndEnds) {
    SequenceHandle handle = runner->StartSequence(runner->Throws());
    // The sequence throws in the first frame; the second shows that the engine carries on
    // afterwards.
    Engine::RunFrames(2);
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(Debug::RecentlyLogged("boom"));
}

TEST_F(SequenceTest, InactiveObjectsCannotStartSequences) {
    runner->gameObject().SetActive(false);
    SequenceHandle handle = runner->StartSequence(runner->Forever());
    // The handle is empty and the log too: not even the first step of the sequence was run.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(runner->log.empty());
}
