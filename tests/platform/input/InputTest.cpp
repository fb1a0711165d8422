/*
 * Injects keys, touches, mouse actions, focus changes and a quit request, runs engine frames and
 * checks what the game can read after each one. Injected input becomes visible with the next
 * frame, so a test alternates between injecting, stepping and reading. Edges such as a key going
 * down, or a finger that has ended, last for one frame, which makes the number of frames between
 * checks part of each test. The last test covers the screen's size, density and safe area instead.
 */
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/SystemInfo.h"
#include "support/EngineFixture.h"

namespace {
using InputTest = EngineTest;

struct PauseListener : Behaviour {
    // Keeps each callback in order, so a missing, repeated or swapped notification changes the
    // list.
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

struct KeyFrame {
    bool held, down, up;
};
} // namespace

TEST_F(InputTest, AKeyIsPressedHeldAndReleasedOverFrames) {
    std::vector<KeyFrame> seen;
    // Steps first and samples afterwards, so an injection made before record() appears in the
    // sample that call adds.
    auto record = [&] {
        Engine::Frame();
        seen.push_back({Input::GetKey("left"), Input::GetKeyDown("left"), Input::GetKeyUp("left")});
    };
    Input::InjectKey("left", true);
    record();
    record();
    Input::InjectKey("left", false);
    record();
    record();
    // Press frame, held frame, release frame, idle frame: held covers the first two, while down
    // and up are each true once.
    const std::vector<KeyFrame> expected = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].held, expected[i].held) << "frame " << i;
        EXPECT_EQ(seen[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(seen[i].up, expected[i].up) << "frame " << i;
    }
    EXPECT_FALSE(Input::GetKey("right"));
    // An unknown name is an error rather than a key that is never pressed, so a misspelt key can't
    // go unnoticed.
    EXPECT_THROW(Input::GetKey("no such key"), std::invalid_argument);
}

TEST_F(InputTest, AFingerBeginsStaysMovesAndEndsWithAStableIdAndPixelsYUp) {
    Screen::SetResolution(540, 960);
    Input::InjectTouch(77, TouchPhase::Began, {100, 200});
    Engine::Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    // The injected id 77 is not passed on. Fingers get small numbers from 0, so 1234 becomes
    // finger 1 further down.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_NEAR(t.position.x, 100, 0.01);
    EXPECT_NEAR(t.position.y, 200, 0.01);

    Engine::Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectTouch(1234, TouchPhase::Began, {400, 800}); // a second finger
    // Queued after the second finger's start, yet the first finger must still be found at index 0.
    Input::InjectTouch(77, TouchPhase::Moved, {130, 180});
    Engine::Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: 130 - 100 = 30 and 180 - 200 = -20, negative
    // because y points up.
    EXPECT_NEAR(t.deltaPosition.x, 30, 0.01);
    EXPECT_NEAR(t.deltaPosition.y, -20, 0.01);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Input::InjectTouch(77, TouchPhase::Ended, {130, 180});
    Engine::Frame();
    // A lifted finger is still listed for one frame with phase Ended, so the game can react to it;
    // the frame after that drops it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Engine::Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1); // the other finger keeps its id
}

TEST_F(InputTest, ATapWithinOneFrameStillBeginsAndThenEnds) {
    Input::InjectTouch(5, TouchPhase::Began, {10, 10});
    // Both events wait in the queue for the same frame. The end has to be put off by one frame, or
    // the game would never see the tap begin.
    Input::InjectTouch(5, TouchPhase::Ended, {10, 10});
    Engine::Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Engine::Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Engine::Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OnTheDesktopTheMouseIsFingerZero) {
    // Whether the mouse doubles as a finger depends on the device type, so the test sets it
    // instead of relying on the machine it runs on.
    SystemInfo::SetDeviceTypeOverride(DeviceType::Desktop);
    Input::InjectMouseButton(0, true, {50, 60});
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::mousePosition().y, 60, 1);

    Input::InjectMouseMove({80, 40});
    Engine::Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The axis reads a tenth of the movement in pixels: from x 50 to 80 is 3, and from y 60 to 40
    // is -2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3, 0.15);  // 30 pixels right
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2, 0.15); // 20 pixels down
    Engine::Frame();
    // The axis holds one frame's movement, so a frame without any must bring it back to exactly 0.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);

    Input::InjectMouseButton(0, false, {80, 40});
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Engine::Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // On a phone the mouse is only a mouse.
    SystemInfo::SetDeviceTypeOverride(DeviceType::Handheld);
    Input::InjectMouseButton(0, true, {50, 60});
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // Clears the override, so the phone setting does not stay behind after this test.
    SystemInfo::SetDeviceTypeOverride(std::nullopt);
}

TEST_F(InputTest, LosingFocusOrMinimisingPausesTheGameAndCancelsWhatWasHeld) {
    auto& listener = GameObject::Create("listener").AddComponent<PauseListener>();
    // A key and a finger are held before the focus goes, to check that neither stays stuck.
    Input::InjectKey("right", true);
    Input::InjectTouch(9, TouchPhase::Began, {10, 10});
    Engine::Frame();
    Input::InjectFocus(false);
    Engine::Frame();
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Input::GetKeyUp("right"));
    EXPECT_FALSE(Input::GetKey("right"));
    ASSERT_EQ(Input::touchCount(), 1);
    // The finger ends as Canceled, not Ended, so a game can tell an interruption from a real lift.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    Input::InjectFocus(true);
    Engine::Frame();
    Input::InjectMinimized(true);
    Engine::Frame();
    Input::InjectMinimized(false);
    Engine::Frame();
    // Losing focus and minimising each give one pause and one resume. Every change gets its own
    // frame, so the list shows them in order.
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ClosingTheWindowEndsTheGame) {
    Input::InjectQuit();
    Engine::Frame();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(InputTest, TheScreenReportsItsSizeDensityAndSafeArea) {
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
    EXPECT_EQ(Screen::dpi(), 96);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
    Screen::SetSafeAreaOverride(Rect{0, 40, 540, 880});
    // The top edge is y plus height: 40 + 880 = 920.
    EXPECT_EQ(Screen::safeArea().yMax(), 920);
    Engine::Reset();
    // Resetting the engine must drop the override, which brings back the full height of 960.
    EXPECT_EQ(Screen::safeArea().height, 960);
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
}
