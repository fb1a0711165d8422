/*
 * Reduces a controller's buttons, left stick and triggers to one byte of key bits, and keeps the
 * process-wide table of opened SDL controllers. Each setter stores one reading and then recomputes
 * the whole byte from all the readings, so one source letting go cannot clear a key that another
 * still holds. The device half works apart from that: StartDevices has to succeed before
 * OnDeviceEvent opens or closes anything.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <map>

#include <SDL2/SDL.h>

#include "platform/core/Debug.h"

namespace {
// SDL's range is lopsided: -32768 / 32767 falls just below -1, so the clamp keeps full left at
// exactly -1.
float Normalized(int16_t value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// The map is keyed by SDL's instance id, which stays with a controller while it is attached,
// unlike its device index.
struct Devices {
    bool started = false;
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

Devices& OpenDevices() {
    static Devices devices;
    return devices;
}
} // namespace

void Gamepad::SetButton(int button, bool down) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        dpadLeft_ = down;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        dpadRight_ = down;
        break;
    case SDL_CONTROLLER_BUTTON_A:
        south_ = down;
        break;
    case SDL_CONTROLLER_BUTTON_START:
        start_ = down;
        break;
    default:
        // Other buttons leave the readings and the key bits as they were.
        return;
    }
    Update();
}

void Gamepad::SetAxis(int axis, int16_t value) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        stickX_ = Normalized(value);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        leftTrigger_ = Normalized(value);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        rightTrigger_ = Normalized(value);
        break;
    default:
        return;
    }
    Update();
}

// keys_ still holds the previous result while the lines are chosen, which gives the stick its
// memory, so it must be written last. From rest a raw value of 11469 (just over 0.35) presses
// right; the key then stays held down to 8192 (just over 0.25) and lets go at 8191. When opposite
// directions cancel, both bits clear and the stick has to pass the press line again.
void Gamepad::Update() {
    // A held stick direction stays held until the stick comes back inside the release line.
    float leftLine = (keys_ & Left) && !dpadLeft_ ? kStickRelease : kStickPress;
    float rightLine = (keys_ & Right) && !dpadRight_ ? kStickRelease : kStickPress;
    bool left = dpadLeft_ || stickX_ < -leftLine;
    bool right = dpadRight_ || stickX_ > rightLine;
    // Both ways at once (d-pad one way, stick the other) steer nowhere, as both arrow keys would.
    if (left && right) left = right = false;
    bool brake = south_ || leftTrigger_ > kTriggerPress || rightTrigger_ > kTriggerPress;
    keys_ = static_cast<uint8_t>((left ? Left : 0) | (right ? Right : 0) | (brake ? Brake : 0) |
                                 (start_ ? Pause : 0));
}

// Takes a single bit: a mask such as Left | Right matches no case and yields the pause name. The
// strings are static, so the returned reference stays valid.
const std::string& Gamepad::KeyName(Key key) {
    static const std::string left = "left", right = "right", brake = "down", pause = "escape";
    switch (key) {
    case Left:
        return left;
    case Right:
        return right;
    case Brake:
        return brake;
    case Pause:
        break;
    }
    return pause;
}

const std::vector<Gamepad::Key>& Gamepad::AllKeys() {
    static const std::vector<Key> keys = {Left, Right, Brake, Pause};
    return keys;
}

bool Gamepad::IsControllerEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMAPPED:
        return true;
    default:
        return false;
    }
}

int32_t Gamepad::ControllerOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERAXISMOTION:
        return event.caxis.which;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return event.cbutton.which;
    default:
        return event.cdevice.which;
    }
}

void Gamepad::OnDeviceEvent(const SDL_Event& event) {
    Devices& devices = OpenDevices();
    if (!devices.started) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Already open: SDL announces the controllers attached at start-up, and a re-plug can repeat that.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
        // The added event carries a device index while later events carry the instance id, so the
        // index is converted before it serves as a key. A negative id means the index names no
        // device.
        if (id < 0 || devices.open.count(id)) return;
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) {
            Debug::LogWarning(std::string("Gamepad: cannot open a controller: ") + SDL_GetError());
            return;
        }
        devices.open[id] = controller;
        const char* name = SDL_GameControllerName(controller);
        // SDL may return null for the name, and a std::string cannot be built from that.
        Debug::Log(std::string("Gamepad connected: ") + (name ? name : "unnamed controller"));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Here the event carries the instance id itself. A controller that failed to open is not
        // in the map and is skipped.
        auto it = devices.open.find(event.cdevice.which);
        if (it == devices.open.end()) return;
        SDL_GameControllerClose(it->second);
        devices.open.erase(it);
        Debug::Log("Gamepad disconnected");
    }
}

bool Gamepad::StartDevices() {
    Devices& devices = OpenDevices();
    if (devices.started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("Gamepad: no game controller support: ") + SDL_GetError());
        return false;
    }
    // Set only on success, so a failed start can be tried again.
    devices.started = true;
    return true;
}

int Gamepad::openCount() {
    return static_cast<int>(OpenDevices().open.size());
}
