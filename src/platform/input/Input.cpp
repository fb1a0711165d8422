/*
 * Turns SDL events into the per-frame keys, mouse, touches and typed text that the Input getters
 * read. Real and injected events alike go through Enqueue, which only stores them; ProcessEvents
 * then clears what lasted one frame, ages the touches and passes the stored events to Handle in
 * arrival order. It is meant to run once per frame, before game code asks for input, because
 * presses, releases and mouse movement are forgotten at its next call. Keyboard and controllers
 * meet in one count of holders per key name, while the left mouse button also acts as a finger on
 * desktop. All of it lives in the single InputState behind State().
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Screen.h"
#include "platform/input/SystemInfo.h"

namespace {
// The game's buttons are 0 to 4: left, right, middle and two extra ones. This is also the size of
// the arrays below.
constexpr int kMouseButtons = 5;
// The mouse's finger is told apart from the touch screen's fingers by a device number no screen uses.
constexpr int64_t kMouseFinger = INT64_MIN;

struct FingerState {
    Touch touch;
    // The device's own number, which matches later events to this touch; the game sees the small
    // reusable touch.fingerId instead.
    int64_t deviceFinger = 0;
    bool pendingEnd = false; // lifted in the frame it began: it ends in the next frame, so no touch is lost
};

// The sets down and up, the presses, the typed text, mouseDown, mouseUp and mouseDelta describe
// one frame; the other members carry over from frame to frame.
struct InputState {
    std::vector<SDL_Event> queue;
    // A key is held while any of its sources holds it: the keyboard or a game controller.
    std::unordered_map<std::string, int> held;
    // keyboardHeld keeps the keyboard's share of the count in held at one per key, however many
    // key-down events arrive.
    std::unordered_set<std::string> keyboardHeld, down, up;
    // Controllers by SDL instance id; an entry appears with the first button or axis event of its
    // controller.
    std::map<int32_t, Gamepad> pads;
    // Key-downs in order, including automatic repeats, which down leaves out.
    std::vector<std::string> presses;
    std::string typed;
    bool textInput = false;
    bool mouseHeld[kMouseButtons] = {};
    bool mouseDown[kMouseButtons] = {};
    bool mouseUp[kMouseButtons] = {};
    glm::vec2 mouse{0.0f};
    glm::vec2 mouseDelta{0.0f};
    std::vector<FingerState> fingers;
    bool focused = true;
    bool minimized = false;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
InputState& State() {
    static InputState state;
    return state;
}

// One more source holds the key; it goes down when it is the first.
void Hold(const std::string& name) {
    InputState& s = State();
    if (++s.held[name] == 1) s.down.insert(name);
}

// One source lets go of the key; it comes up when it was the last.
void Release(const std::string& name) {
    InputState& s = State();
    auto it = s.held.find(name);
    if (it == s.held.end()) return;
    // With the keyboard and a controller both holding "left" the count is 2: the first release
    // leaves 1 and the key stays held, the second reaches 0. The entry must then be erased,
    // because GetKey and anyKey test for presence, not for the count.
    if (--it->second == 0) {
        s.held.erase(it);
        s.up.insert(name);
    }
}

// Presses and releases the keys whose bits changed between a controller's old and new keys.
void ApplyPadKeys(uint8_t before, uint8_t after) {
    for (Gamepad::Key key : Gamepad::AllKeys()) {
        // For example, before = 5 (Left and Brake) and after = 6 (Right and Brake) releases
        // "left", presses "right" and leaves "down" alone.
        bool was = (before & key) != 0, is = (after & key) != 0;
        if (is && !was) Hold(Gamepad::KeyName(key));
        if (was && !is) Release(Gamepad::KeyName(key));
    }
}

void HandleController(const SDL_Event& e) {
    InputState& s = State();
    Gamepad::OnDeviceEvent(e);
    int32_t id = Gamepad::ControllerOf(e);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // An unplugged controller lets go of everything it held.
        if (auto it = s.pads.find(id); it != s.pads.end()) {
            ApplyPadKeys(it->second.keys(), 0);
            s.pads.erase(it);
        }
        return;
    }
    // An added event must stop here: its id is a device index, not an instance id, and would
    // create an entry under the wrong number.
    if (e.type != SDL_CONTROLLERBUTTONDOWN && e.type != SDL_CONTROLLERBUTTONUP &&
        e.type != SDL_CONTROLLERAXISMOTION)
        return;
    // A controller not seen yet gets a fresh entry with no keys held, so whatever this event
    // presses counts as new.
    Gamepad& pad = s.pads[id];
    // Read before the event is applied, since SetAxis and SetButton may change the keys and only
    // the difference may reach the counts.
    uint8_t before = pad.keys();
    if (e.type == SDL_CONTROLLERAXISMOTION)
        pad.SetAxis(e.caxis.axis, e.caxis.value);
    else
        pad.SetButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
    ApplyPadKeys(before, pad.keys());
}

// The one list of key names, searched in both directions by NameOf and CodeOf. A key that is not
// in it does not exist for the game.
const std::vector<std::pair<SDL_Keycode, std::string>>& KeyTable() {
    static const std::vector<std::pair<SDL_Keycode, std::string>> table = [] {
        std::vector<std::pair<SDL_Keycode, std::string>> t = {
            {SDLK_LEFT, "left"},       {SDLK_RIGHT, "right"},       {SDLK_UP, "up"},
            {SDLK_DOWN, "down"},       {SDLK_SPACE, "space"},       {SDLK_ESCAPE, "escape"},
            {SDLK_RETURN, "return"},   {SDLK_KP_ENTER, "enter"},    {SDLK_BACKSPACE, "backspace"},
            {SDLK_TAB, "tab"},         {SDLK_DELETE, "delete"},     {SDLK_HOME, "home"},
            {SDLK_END, "end"},         {SDLK_LSHIFT, "left shift"}, {SDLK_RSHIFT, "right shift"},
            {SDLK_LCTRL, "left ctrl"}, {SDLK_RCTRL, "right ctrl"},  {SDLK_LALT, "left alt"},
            {SDLK_RALT, "right alt"},
        };
        const SDL_Keycode functionKeys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                            SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        for (int i = 0; i < 12; ++i)
            // appended: GCC 12 at -O3 warns falsely (-Wrestrict) on "f" + std::to_string(...)
            t.emplace_back(functionKeys[i], std::string("f").append(std::to_string(i + 1)));
        // SDL's key codes for letters and digits equal their ASCII characters, so the character
        // itself serves as the code.
        for (char c = 'a'; c <= 'z'; ++c)
            t.emplace_back(static_cast<SDL_Keycode>(c), std::string(1, c));
        for (char c = '0'; c <= '9'; ++c)
            t.emplace_back(static_cast<SDL_Keycode>(c), std::string(1, c));
        return t;
    }();
    return table;
}

// Returns nullptr for a key without a name. Otherwise the pointer stays valid, because the table
// is static and never changes.
const std::string* NameOf(SDL_Keycode code) {
    for (const auto& [key, name] : KeyTable())
        if (key == code) return &name;
    return nullptr;
}

// The key getters call this only for its exception, so a misspelled name fails loudly instead of
// reading as a key that is never pressed.
SDL_Keycode CodeOf(const std::string& name) {
    for (const auto& [key, keyName] : KeyTable())
        if (keyName == name) return key;
    throw std::invalid_argument("Input: there is no key named \"" + name + "\"");
}

void CheckButton(int button) {
    if (button < 0 || button >= kMouseButtons)
        throw std::invalid_argument("Input: there is no mouse button " + std::to_string(button));
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the game's numbers are 0 left, 1 right, 2 middle.
int ButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // The extra buttons just shift down by one: SDL's 4 and 5 become 3 and 4. A 6 becomes 5,
        // which Handle drops as out of range.
        return sdlButton - 1;
    }
}

// The inverse of ButtonFromSdl, so an injected button comes out of Handle with the number it went
// in with.
int ButtonToSdl(int button) {
    switch (button) {
    case 0:
        return SDL_BUTTON_LEFT;
    case 1:
        return SDL_BUTTON_RIGHT;
    case 2:
        return SDL_BUTTON_MIDDLE;
    default:
        return button + 1;
    }
}

// SDL gives mouse positions in window points from the top left; the game wants pixels from the
// bottom left. With 2 pixels per point and a height of 1200, point (100, 50) becomes (200, 1100).
glm::vec2 PixelsFromPoints(int x, int y) {
    float scale = Screen::pixelsPerPoint();
    return {static_cast<float>(x) * scale,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * scale};
}

// The inverse of PixelsFromPoints, but cut to whole points: at 2 pixels per point an injected x of
// 101 becomes 50 and is read back as 100.
glm::ivec2 PointsFromPixels(glm::vec2 p) {
    float scale = Screen::pixelsPerPoint();
    return {static_cast<int>(p.x / scale),
            static_cast<int>((static_cast<float>(Screen::height()) - p.y) / scale)};
}

// SDL gives finger positions as shares of the window, y downwards. On a 1920 by 1080 screen (0.25,
// 0.25) becomes (480, 810).
glm::vec2 PixelsFromNormalized(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Finds only a finger that is still down. Lifted ones stay listed until a later frame, and the
// device may reuse their number at once; skipping them gives the new touch an entry of its own.
// The pointer holds only until the list changes.
FingerState* FindFinger(int64_t deviceFinger) {
    for (auto& f : State().fingers)
        if (f.deviceFinger == deviceFinger && f.touch.phase != TouchPhase::Ended &&
            f.touch.phase != TouchPhase::Canceled && !f.pendingEnd)
            return &f;
    return nullptr;
}

// The smallest number no listed touch uses: with 0 and 2 taken it gives 1. Touches that ended this
// frame still count as taken, so two touches never share a number within a frame.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = std::any_of(State().fingers.begin(), State().fingers.end(),
                                [id](const FingerState& f) { return f.touch.fingerId == id; });
        if (!used) return id;
    }
}

void FingerDown(int64_t deviceFinger, glm::vec2 position) {
    if (FindFinger(deviceFinger)) return;
    FingerState f;
    f.deviceFinger = deviceFinger;
    f.touch.fingerId = FreeFingerId();
    f.touch.position = position;
    f.touch.phase = TouchPhase::Began;
    State().fingers.push_back(f);
}

void FingerMove(int64_t deviceFinger, glm::vec2 position) {
    FingerState* f = FindFinger(deviceFinger);
    if (!f) return;
    // A touch stays Began for its whole first frame, so the game cannot miss the start; moves in
    // that frame shift the position without counting as movement.
    if (f->touch.phase != TouchPhase::Began) {
        f->touch.phase = TouchPhase::Moved;
        // Adds up, as several moves can arrive in one frame: from x = 10 to 13 to 18 gives 3 + 5 =
        // 8. It needs the old position, so it comes before the assignment below.
        f->touch.deltaPosition += position - f->touch.position;
    }
    f->touch.position = position;
}

void FingerUp(int64_t deviceFinger, glm::vec2 position) {
    FingerState* f = FindFinger(deviceFinger);
    if (!f) return;
    if (f->touch.phase != TouchPhase::Began) f->touch.deltaPosition += position - f->touch.position;
    f->touch.position = position;
    // A tap that starts and ends between two frames shows as Began now; ProcessEvents turns it
    // into Ended in the next frame and removes it in the one after.
    if (f->touch.phase == TouchPhase::Began)
        f->pendingEnd = true;
    else
        f->touch.phase = TouchPhase::Ended;
}

// Focus loss takes every finger, key and button away, so nothing stays pressed while the game is away.
void ReleaseEverything() {
    InputState& s = State();
    // A finger that already ended this frame keeps that phase; the others show as Canceled until
    // the next ProcessEvents removes them.
    for (auto& f : s.fingers)
        if (f.touch.phase != TouchPhase::Ended) {
            f.touch.phase = TouchPhase::Canceled;
            f.pendingEnd = false;
        }
    // Bypasses Release because the key must come up however many sources hold it.
    for (const auto& [name, sources] : s.held)
        s.up.insert(name);
    s.held.clear();
    // Has to be emptied together with held: a name left here would make the next key-down look
    // already counted, and the key would not go down.
    s.keyboardHeld.clear();
    // The controllers start again from rest; their next movement presses anew.
    s.pads.clear();
    for (int i = 0; i < kMouseButtons; ++i)
        if (s.mouseHeld[i]) {
            s.mouseHeld[i] = false;
            s.mouseUp[i] = true;
        }
}

// Either reason alone pauses, so regaining focus while still minimized does not resume. The same
// value can be reported twice in a row, for example when focus loss is followed by minimizing.
void UpdatePause() {
    InputState& s = State();
    Application::NotifyPause(!s.focused || s.minimized);
}

void OnResized(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // Without a usable drawable size, the window's size in points stands in for pixels, which
    // makes the scale 1. Normally a drawable 1600 wide in a window 800 wide gives 2.
    if (pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    Screen::NotifySize(pw, ph, ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
}

// Applies one event to the state. It relies on ProcessEvents having cleared the one-frame members
// first, as it only adds to them.
void Handle(const SDL_Event& e) {
    InputState& s = State();
    switch (e.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            s.focused = false;
            ReleaseEverything();
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            s.focused = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            s.minimized = true;
            ReleaseEverything();
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            s.minimized = false;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            OnResized(e.window.windowID);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const std::string* name = NameOf(e.key.keysym.sym);
        if (!name) break;
        // Recorded before the repeat check, so a held key keeps producing presses while Hold sees
        // it only once.
        if (e.type == SDL_KEYDOWN) s.presses.push_back(*name);
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN) {
            if (s.keyboardHeld.insert(*name).second) Hold(*name);
            if (e.key.keysym.sym == SDLK_F11) Screen::SetFullScreen(!Screen::fullScreen());
        } else if (s.keyboardHeld.erase(*name)) {
            // Reached only if the keyboard's hold was counted. A key-up that arrives after focus
            // loss is thus ignored and cannot take away a controller's hold on the same key.
            Release(*name);
        }
        break;
    }
    case SDL_TEXTINPUT:
        s.typed += e.text.text;
        break;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // the touch screen's own fingers arrive separately
        glm::vec2 p = PixelsFromPoints(e.motion.x, e.motion.y);
        // Measured against the previous position, so it must come before the update; several
        // motions in one frame add up.
        s.mouseDelta += p - s.mouse;
        s.mouse = p;
        // Does nothing unless the left button has put the mouse's finger down.
        FingerMove(kMouseFinger, p);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = ButtonFromSdl(e.button.button);
        if (button < 0 || button >= kMouseButtons) break;
        glm::vec2 p = PixelsFromPoints(e.button.x, e.button.y);
        s.mouseDelta += p - s.mouse;
        s.mouse = p;
        bool desktop = SystemInfo::deviceType() == DeviceType::Desktop;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            // Only a real change counts: a second down is no new press, and an up after focus
            // loss, which already let the button go, is no second release.
            if (!s.mouseHeld[button]) s.mouseDown[button] = true;
            s.mouseHeld[button] = true;
            if (button == 0 && desktop) FingerDown(kMouseFinger, p);
        } else {
            if (s.mouseHeld[button]) s.mouseUp[button] = true;
            s.mouseHeld[button] = false;
            if (button == 0) FingerUp(kMouseFinger, p);
        }
        break;
    }
    case SDL_FINGERDOWN:
        FingerDown(e.tfinger.fingerId, PixelsFromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        FingerMove(e.tfinger.fingerId, PixelsFromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        FingerUp(e.tfinger.fingerId, PixelsFromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    default:
        if (Gamepad::IsControllerEvent(e)) HandleController(e);
        break;
    }
}
} // namespace

bool Input::GetKey(const std::string& name) {
    CodeOf(name);
    return State().held.count(name) != 0;
}

// A key pressed and released between two frames reports both down and up while GetKey is already
// false, so quick taps are still seen.
bool Input::GetKeyDown(const std::string& name) {
    CodeOf(name);
    return State().down.count(name) != 0;
}

bool Input::GetKeyUp(const std::string& name) {
    CodeOf(name);
    return State().up.count(name) != 0;
}

bool Input::GetMouseButton(int button) {
    CheckButton(button);
    return State().mouseHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
    CheckButton(button);
    return State().mouseDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    CheckButton(button);
    return State().mouseUp[button];
}

glm::vec2 Input::mousePosition() {
    return State().mouse;
}

// Mouse axes give a tenth of this frame's movement in pixels: 30 pixels to the right reads 3. The
// key axes give -1, 0 or 1: opposite keys cancel out, and the clamp keeps "right" and "d" together
// at 1.
float Input::GetAxis(const std::string& name) {
    const InputState& s = State();
    auto held = [&](const char* key) { return s.held.count(key) != 0 ? 1.0f : 0.0f; };
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
    if (name == "Horizontal")
        return std::clamp(held("right") + held("d") - held("left") - held("a"), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(held("up") + held("w") - held("down") - held("s"), -1.0f, 1.0f);
    throw std::invalid_argument("Input: there is no axis named \"" + name + "\"");
}

// Includes touches that ended or were canceled this frame, so the game gets to see them finish.
int Input::touchCount() {
    return static_cast<int>(State().fingers.size());
}

// The index is a place in the list and shifts when earlier touches are removed; follow a finger
// across frames by its fingerId.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touchCount()) + " touches");
    return State().fingers[static_cast<size_t>(index)].touch;
}

bool Input::anyKey() {
    const InputState& s = State();
    return !s.held.empty() ||
           std::any_of(std::begin(s.mouseHeld), std::end(s.mouseHeld), [](bool b) { return b; });
}

// Refers to the live list, which the next ProcessEvents empties; copy it to keep it longer.
const std::vector<std::string>& Input::keyPresses() {
    return State().presses;
}

const std::string& Input::inputString() {
    return State().typed;
}

bool Input::textInputActive() {
    return State().textInput;
}

// The flag is stored even when SDL's video is not running, so textInputActive also answers
// correctly in headless runs. SDL is only called when its own state differs.
void Input::SetTextInputActive(bool active) {
    State().textInput = active;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!active && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

// Takes the same path as a real key, so it shows only after the next ProcessEvents. An unknown
// name throws here, before anything is queued.
void Input::InjectKey(const std::string& name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = CodeOf(name);
    Enqueue(e);
}

// Adds to keyPresses only; the key does not become held or go down by it.
void Input::InjectKeyRepeat(const std::string& name) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = 1;
    e.key.keysym.sym = CodeOf(name);
    Enqueue(e);
}

void Input::InjectText(const std::string& text) {
    // The platform hands text over in pieces of at most 31 bytes, never splitting a character.
    size_t begin = 0;
    while (begin < text.size()) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The last byte stays free for the terminating zero that the cleared event already holds.
        // If the piece would end inside a UTF-8 character, the end moves back to that character's
        // start: 30 ASCII letters and a two-byte character are cut into 30 and 2 bytes, not 31 and
        // 1.
        size_t limit = std::min(text.size(), begin + sizeof(e.text.text) - 1), end = limit;
        while (end < text.size() && end > begin && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        // Also guarantees progress: with an empty piece begin would stay put and the loop would
        // never end.
        if (end == begin) end = limit; // not UTF-8: cut where the piece is full
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(begin),
                  text.begin() + static_cast<std::ptrdiff_t>(end), e.text.text);
        Enqueue(e);
        begin = end;
    }
}

void Input::InjectMouseButton(int button, bool down, glm::vec2 position) {
    CheckButton(button);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(ButtonToSdl(button));
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    glm::ivec2 p = PointsFromPixels(position);
    e.button.x = p.x;
    e.button.y = p.y;
    Enqueue(e);
}

void Input::InjectMouseMove(glm::vec2 position) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    glm::ivec2 p = PointsFromPixels(position);
    e.motion.x = p.x;
    e.motion.y = p.y;
    Enqueue(e);
}

// Undoes PixelsFromNormalized, so the position comes back unchanged, apart from rounding, only if
// the screen has the same size when the event is handled.
void Input::InjectTouch(int64_t deviceFinger, TouchPhase phase, glm::vec2 position) {
    SDL_Event e{};
    switch (phase) {
    case TouchPhase::Began:
        e.type = SDL_FINGERDOWN;
        break;
    case TouchPhase::Moved:
        e.type = SDL_FINGERMOTION;
        break;
    case TouchPhase::Ended:
        e.type = SDL_FINGERUP;
        break;
    default:
        throw std::invalid_argument("Input::InjectTouch: a finger can only begin, move or end; stationary "
                                    "follows from no movement and InjectFocus(false) cancels touches");
    }
    e.tfinger.fingerId = deviceFinger;
    e.tfinger.x = position.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1.0f - position.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = 1;
    Enqueue(e);
}

void Input::InjectFocus(bool focused) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Enqueue(e);
}

void Input::InjectMinimized(bool minimized) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    Enqueue(e);
}

void Input::InjectQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Enqueue(e);
}

void Input::Enqueue(const SDL_Event& event) {
    State().queue.push_back(event);
}

void Input::ProcessEvents() {
    InputState& s = State();
    s.down.clear();
    s.up.clear();
    s.presses.clear();
    s.typed.clear();
    std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
    std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
    s.mouseDelta = glm::vec2(0.0f);
    // Must run before the phases advance below: a touch turned to Ended there has to survive this
    // frame so that the game sees it once.
    std::erase_if(s.fingers, [](const FingerState& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        // Time the finger has been still: three frames of 0.016 s without movement read 0.048. The
        // loop at the end sets it back to 0 for touches that began or moved.
        f.touch.deltaTime += Time::unscaledDeltaTime();
        f.touch.deltaPosition = glm::vec2(0.0f);
        f.touch.phase = f.pendingEnd ? TouchPhase::Ended : TouchPhase::Stationary;
        f.pendingEnd = false;
    }
    std::vector<SDL_Event> events;
    // Taking the queue out first keeps the loop valid if handling an event enqueues another; that
    // one waits for the next call.
    events.swap(s.queue);
    for (const SDL_Event& e : events)
        Handle(e);
    for (auto& f : s.fingers)
        if (f.touch.phase == TouchPhase::Moved || f.touch.phase == TouchPhase::Began) f.touch.deltaTime = 0;
}

void Input::Reset() {
    InputState& s = State();
    s = InputState{};
    // Replacing the state only clears the flag; this also stops SDL's text input if it is running.
    SetTextInputActive(false);
}
