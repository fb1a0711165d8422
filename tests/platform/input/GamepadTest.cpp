/*
 * Feeds hand-made SDL controller events into the input queue and checks which named keys the game
 * then sees as held, pressed or released. No device is needed: the helpers fill in an event and
 * enqueue it, and the next engine frame turns the queue into key state. Sticks, triggers, buttons
 * and the keyboard all feed the same named keys, so several tests look at how sources combine,
 * cancel and let go.
 */
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {
using GamepadTest = EngineTest;

// Goes into the events as the controller's id; kPad + 1 serves as a second controller where a test
// needs two.
constexpr int32_t kPad = 3;

// The change shows in the key state after the next Engine::Frame, not when this returns.
void Button(int32_t pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Input::Enqueue(e);
}

// share is the part of full travel, from -1 to 1. The cast drops the fraction, so 0.5 is sent as
// 16383; values beyond 1 would not fit in an Sint16.
void Axis(int32_t pad, SDL_GameControllerAxis axis, float share) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(share * 32767.0f);
    Input::Enqueue(e);
}

void Removed(int32_t pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    Input::Enqueue(e);
}

// The keys the game reads, held this frame.
std::vector<std::string> HeldKeys() {
    std::vector<std::string> held;
    // Keys come out in the order of this list, not in the order they were pressed, so expected
    // lists must follow it: "right" before "down".
    for (const char* key : {"left", "right", "down", "space", "escape"})
        if (Input::GetKey(key)) held.push_back(key);
    return held;
}
} // namespace

TEST_F(GamepadTest, SticksTriggersAndButtonsHoldTheKeysTheGameReads) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can't capture anything. They can still
        // use kPad because it is a compile-time constant.
        void (*press)();
        std::vector<std::string> held;
    };
    const std::vector<Case> cases = {
        {"d-pad left", [] { Button(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }, {"left"}},
        {"d-pad right", [] { Button(kPad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); }, {"right"}},
        {"stick full left", [] { Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, -1.0f); }, {"left"}},
        {"stick half right", [] { Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0.5f); }, {"right"}},
        {"stick inside the dead zone", [] { Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, -0.2f); }, {}},
        {"stick up and down only", [] { Axis(kPad, SDL_CONTROLLER_AXIS_LEFTY, 1.0f); }, {}},
        {"right stick", [] { Axis(kPad, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f); }, {}},
        {"south button", [] { Button(kPad, SDL_CONTROLLER_BUTTON_A, true); }, {"down"}},
        {"right trigger", [] { Axis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f); }, {"down"}},
        {"left trigger", [] { Axis(kPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.5f); }, {"down"}},
        {"trigger barely touched", [] { Axis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f); }, {}},
        {"start", [] { Button(kPad, SDL_CONTROLLER_BUTTON_START, true); }, {"escape"}},
        {"east button", [] { Button(kPad, SDL_CONTROLLER_BUTTON_B, true); }, {}},
        {"steer and brake at once",
         [] {
             Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
             Button(kPad, SDL_CONTROLLER_BUTTON_A, true);
         },
         {"right", "down"}},
        {"d-pad one way, stick the other",
         [] {
             // Both directions are asked for at once, and the expected result is that neither is
             // held rather than that one of them wins.
             Button(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
             Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
         },
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one controller id, so a button or stick still held from the previous
        // case would show up in this one.
        Input::Reset();
        c.press();
        Engine::Frame();
        EXPECT_EQ(HeldKeys(), c.held) << c.what;
    }
}

TEST_F(GamepadTest, AButtonGoesDownOnceAndUpOnceLikeAKey) {
    Button(kPad, SDL_CONTROLLER_BUTTON_START, true);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    // No new event arrives before this frame: the key has to stay held by itself while its "down"
    // edge lasts a single frame.
    Engine::Frame();
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    Button(kPad, SDL_CONTROLLER_BUTTON_START, false);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
}

TEST_F(GamepadTest, TheStickLetsGoOnlyWellInsideItsPressLine) {
    // The office pages a room per key press: a thumb wobbling around the press line must page only once.
    int presses = 0;
    // The first 0.40 presses. 0.30, 0.38, 0.28 and 0.36 keep it held, 0.20 lets go and the last
    // 0.40 presses again. With one line for both press and release, the wobble would count as
    // extra presses.
    for (float x : {0.40f, 0.30f, 0.38f, 0.28f, 0.36f, 0.20f, 0.40f}) {
        Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, x);
        Engine::Frame();
        presses += Input::GetKeyDown("right") ? 1 : 0;
    }
    EXPECT_EQ(presses, 2) << "pressed at 0.40, let go at 0.20, pressed again at 0.40";
}

TEST_F(GamepadTest, KeyboardAndControllersShareAKeyUntilTheLastLetsGo) {
    // Three sources now hold "left": the keyboard, the first controller's d-pad and the second
    // controller's stick. They must add up to one press.
    Input::InjectKey("left", true);
    Button(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Axis(kPad + 1, SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown("left"));

    Input::InjectKey("left", false);
    Button(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKey("left")) << "the second controller still steers left";
    EXPECT_FALSE(Input::GetKeyUp("left"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);

    // Unplugging a controller lets go of what it held.
    Removed(kPad + 1);
    // The removal is a queued event like the others, so the key is let go in this frame, with a
    // normal "up" edge.
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyUp("left"));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(GamepadTest, FocusLossReleasesTheControllersKeysToo) {
    Axis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Engine::Frame();
    // The test stops here if the trigger did not register, since the release checked below would
    // then mean nothing.
    ASSERT_TRUE(Input::GetKey("down"));
    Input::InjectFocus(false);
    Engine::Frame();
    EXPECT_FALSE(Input::GetKey("down"));
    EXPECT_TRUE(Input::GetKeyUp("down"));
    Input::InjectFocus(true);
    // Getting focus back doesn't restore the key. The trigger was never reported as let go, yet
    // its next axis event has to count as a fresh press.
    Axis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown("down")) << "the next movement presses anew";
}

TEST_F(GamepadTest, HeadlessRunsOpenNoController) {
    Input::StartGamepads();
    // SDL_WasInit returns the mask of running subsystems, so zero means that controller support
    // was not started in spite of the call above.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    EXPECT_EQ(Gamepad::openCount(), 0);
}
