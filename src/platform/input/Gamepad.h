#pragma once
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

// One game controller read as the keys the game already knows, so the game code needs no gamepad code of its
// own: the left stick or the d-pad steers ("left", "right"), either trigger or the south button brakes
// ("down"), start pauses ("escape"). The stick has a dead zone with a little hysteresis, so a thumb resting
// near its edge does not flicker the key (the office would page rooms on every flicker).
class Gamepad {
public:
    // The keys a controller can hold, one bit each.
    enum Key : uint8_t { Left = 1, Right = 2, Brake = 4, Pause = 8 };
    // The stick presses a direction beyond this share of its travel...
    static constexpr float kStickPress = 0.35f;
    // ...and lets go again below this one.
    static constexpr float kStickRelease = 0.25f;
    // A trigger brakes beyond this share of its travel.
    static constexpr float kTriggerPress = 0.3f;

    // Takes a button (SDL_GameControllerButton) going down or up.
    void SetButton(int button, bool down);
    // Takes an axis (SDL_GameControllerAxis) position as SDL reports it (-32768 .. 32767).
    void SetAxis(int axis, int16_t value);
    // The keys held now (bits of Key).
    uint8_t keys() const { return keys_; }
    // The key name the game reads for one bit of Key.
    static const std::string& KeyName(Key key);
    // Every bit of Key, in order.
    static const std::vector<Key>& AllKeys();

    // Engine use: whether the event is one of a game controller's.
    static bool IsControllerEvent(const SDL_Event& event);
    // Engine use: the controller an event is about (SDL's instance id; for a newly added device its index).
    static int32_t ControllerOf(const SDL_Event& event);
    // Engine use: opens the controllers SDL announces (attached at start-up or plugged in later) and closes
    // unplugged ones. Does nothing until StartDevices; headless runs never call it.
    static void OnDeviceEvent(const SDL_Event& event);
    // Engine use: starts SDL's game-controller subsystem; the controllers attached now arrive as added
    // events. Returns whether it started.
    static bool StartDevices();
    // Number of controllers open.
    static int openCount();

private:
    void Update();
    bool dpadLeft_ = false, dpadRight_ = false, south_ = false, start_ = false;
    float stickX_ = 0, leftTrigger_ = 0, rightTrigger_ = 0;
    uint8_t keys_ = 0;
};
