#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Touch.h"

union SDL_Event;

// The player's keys, mouse, fingers and typed text as the frame sees them. Key names are lower case: "left",
// "right", "up", "down", "space", "escape", "return", "enter", "backspace", "delete", "home", "end", "tab",
// "left shift", "f1" ... "f12", letters "a" ... "z" and digits "0" ... "9". Positions are screen pixels with
// y up. On the desktop the left mouse button is also a finger (id 0 unless a real finger already holds it).
class Input {
public:
    // Whether the key is held down.
    static bool GetKey(const std::string& name);
    // Whether the key went down this frame.
    static bool GetKeyDown(const std::string& name);
    // Whether the key was released this frame.
    static bool GetKeyUp(const std::string& name);
    // Whether a mouse button is held (0 left, 1 right, 2 middle).
    static bool GetMouseButton(int button);
    // Whether a mouse button went down this frame.
    static bool GetMouseButtonDown(int button);
    // Whether a mouse button was released this frame.
    static bool GetMouseButtonUp(int button);
    // The mouse position in pixels, y up.
    static glm::vec2 mousePosition();
    // "Mouse X" / "Mouse Y": mouse movement this frame (pixels x 0.1, y up); "Horizontal" / "Vertical": -1, 0
    // or 1 from the arrow keys and A/D, W/S. Other names are an error.
    static float GetAxis(const std::string& name);
    // Number of fingers on the screen this frame (ended ones included, for the frame they ended in).
    static int touchCount();
    // A finger by its index this frame (0 .. touchCount - 1).
    static Touch GetTouch(int index);
    // Whether any key or mouse button is held.
    static bool anyKey();
    // The keys that went down this frame, in order, the keyboard's auto-repeat included (text editing).
    static const std::vector<std::string>& keyPresses();
    // The text typed this frame (UTF-8), while the platform's text input is on.
    static const std::string& inputString();
    // Whether the platform's text input (and a phone's on-screen keyboard) is on.
    static bool textInputActive();
    // Engine use: switches the platform's text input on or off (the interface does while a field has the
    // focus).
    static void SetTextInputActive(bool active);

    // Test and engine use: a key goes down or up, through the same path as the keyboard's events.
    static void InjectKey(const std::string& name, bool down);
    // Test use: the keyboard repeats a held key.
    static void InjectKeyRepeat(const std::string& name);
    // Test use: text typed on the keyboard (UTF-8), through the same path as the platform's text input.
    static void InjectText(const std::string& text);
    // Test use: a mouse button goes down or up at a position (pixels, y up).
    static void InjectMouseButton(int button, bool down, glm::vec2 position);
    // Test use: the mouse moves to a position (pixels, y up).
    static void InjectMouseMove(glm::vec2 position);
    // Test use: a device finger (any number the touch screen uses) goes down (Began), moves (Moved) or is
    // lifted (Ended) at a position in pixels, y up. Canceled takes every finger away as a focus loss does.
    static void InjectTouch(int64_t deviceFinger, TouchPhase phase, glm::vec2 position);
    // Test use: the window gains or loses the focus.
    static void InjectFocus(bool focused);
    // Test use: the window is minimised or restored.
    static void InjectMinimized(bool minimized);
    // Test use: the window is closed.
    static void InjectQuit();

    // Engine use: queues a window or input event for the next frame's start.
    static void Enqueue(const SDL_Event& event);
    // Engine use: turns the queued events into this frame's state (start of the frame).
    static void ProcessEvents();
    // Engine use: forgets every key, button, finger and queued event.
    static void Reset();
    // Opens the game controllers attached now and any plugged in later, read as keys (see Gamepad); a window
    // run does this at start-up. Headless it does nothing, so tests and servers never touch a device.
    static void StartGamepads();
    // Registers the input system with the frame loop (once; later calls do nothing). It reads SDL's events
    // whenever SDL's video is running, and handles closing, focus and F11 for the window.
    static void Install();
};
