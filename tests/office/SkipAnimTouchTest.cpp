/*
 * Checks the detector that lets a tap skip an animation. It arms itself only once no finger or key
 * is down; after that a press sets `pressed` and the release sets the detected flag, which stays
 * until SetTouchDetected clears it. The helpers inject one input change and run one frame, so each
 * phase is seen in a frame of its own.
 */
#include <gtest/gtest.h>

#include "office/SkipAnimTouch.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {

class SkipAnimTouchTest : public EngineTest {
protected:
    SkipAnimTouch& MakeDetector() { return GameObject::Create("Skip").AddComponent<SkipAnimTouch>(); }
    static void Finger(TouchPhase phase) {
        // The same finger id is used throughout, so the phases belong to one touch.
        Input::InjectTouch(7, phase, {100, 200});
        Engine::Frame();
    }
    static void Space(bool down) {
        Input::InjectKey("space", down);
        Engine::Frame();
    }
};

TEST_F(SkipAnimTouchTest, AFingerStillDownWhenItOpensIsIgnoredAndTheNextTapCounts) {
    Finger(TouchPhase::Began);
    SkipAnimTouch& skip = MakeDetector();
    // Idle frames with the finger still down must not arm the detector.
    Engine::Frame();
    Engine::Frame();
    EXPECT_FALSE(skip.initialized);
    Finger(TouchPhase::Ended);
    // One more frame without a finger arms it, and the release of the old touch does not count as
    // a tap.
    Engine::Frame();
    EXPECT_TRUE(skip.initialized);
    EXPECT_FALSE(skip.IsTouchDetected());
    // A new tap counts when the finger is lifted, not when it lands.
    Finger(TouchPhase::Began);
    EXPECT_TRUE(skip.pressed);
    EXPECT_FALSE(skip.IsTouchDetected());
    Finger(TouchPhase::Ended);
    EXPECT_TRUE(skip.IsTouchDetected());
    // It stays set until the owner clears it.
    Engine::Frame();
    EXPECT_TRUE(skip.IsTouchDetected());
    skip.SetTouchDetected(false);
    EXPECT_FALSE(skip.IsTouchDetected());
}

TEST_F(SkipAnimTouchTest, SpaceTapsLikeAFingerButAKeyHeldFromBeforeDoesNot) {
    Input::InjectKey("space", true);
    Engine::Frame();
    SkipAnimTouch& skip = MakeDetector();
    Engine::Frame();
    // This releases the key held from before; the next press and release form the first real tap.
    Space(false);
    EXPECT_FALSE(skip.IsTouchDetected());
    Space(true);
    EXPECT_FALSE(skip.IsTouchDetected());
    Space(false);
    EXPECT_TRUE(skip.IsTouchDetected());
}

TEST_F(SkipAnimTouchTest, HiddenItWatchesNothing) {
    SkipAnimTouch& skip = MakeDetector();
    Engine::Frame();
    skip.SetActive(false);
    EXPECT_FALSE(skip.gameObject().activeSelf());
    // A whole tap made while the object is inactive leaves no trace.
    Finger(TouchPhase::Began);
    Finger(TouchPhase::Ended);
    EXPECT_FALSE(skip.IsTouchDetected());
    // A tap straight after showing it again counts, with no idle frame needed first.
    skip.SetActive(true);
    Finger(TouchPhase::Began);
    Finger(TouchPhase::Ended);
    EXPECT_TRUE(skip.IsTouchDetected());
}

} // namespace
