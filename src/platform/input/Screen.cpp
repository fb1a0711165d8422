/*
 * Keeps one process-wide record of the screen's size, density and full-screen state, which the
 * getters read. Requests go to the window's handlers when these are installed, and the record then
 * waits for the window to report back through the Notify methods. Without handlers a request is
 * written straight into the record.
 */
#include "platform/input/Screen.h"

#include <stdexcept>
#include <string>

#include "platform/core/CommandLine.h"

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float pixelsPerPoint = 1;
    float dpi = Screen::kDefaultDpi;
    bool fullScreen = false;
    std::optional<Rect> safeArea;
    std::function<void(bool)> fullScreenHandler;
    std::function<void(int, int)> resolutionHandler;
};

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it ready.
ScreenState& State() {
    static ScreenState state;
    return state;
}
} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
bool Screen::fullScreen() {
    return State().fullScreen;
}
float Screen::pixelsPerPoint() {
    return State().pixelsPerPoint;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    if (s.safeArea) return *s.safeArea;
    // Computed from the current size on each call, so it follows a resize.
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetFullScreen(bool fullScreen) {
    if (State().fullScreenHandler)
        State().fullScreenHandler(fullScreen);
    else
        State().fullScreen = fullScreen;
}

void Screen::SetResolution(int width, int height) {
    // Throws before a handler sees the size, whereas NotifySize raises a bad size to 1 instead.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen::SetResolution: " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is not a size");
    if (State().resolutionHandler)
        State().resolutionHandler(width, height);
    else
        NotifySize(width, height);
}

void Screen::NotifySize(int width, int height, float pixelsPerPoint) {
    ScreenState& s = State();
    // Each side stays at 1 or more: a report of 0 x 720 is kept as 1 x 720, so dividing by the
    // size cannot meet zero.
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    s.pixelsPerPoint = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

void Screen::NotifyDpi(float dpi) {
    State().dpi = dpi > 0 ? dpi : kDefaultDpi;
}

void Screen::NotifyFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
}

void Screen::SetWindowHandlers(std::function<void(bool)> fullScreen,
                               std::function<void(int, int)> resolution) {
    State().fullScreenHandler = std::move(fullScreen);
    State().resolutionHandler = std::move(resolution);
}

void Screen::SetSafeAreaOverride(std::optional<Rect> area) {
    State().safeArea = area;
}

void Screen::Reset() {
    ScreenState& s = State();
    // Must come before the early return below, so that the override is dropped with or without a
    // window.
    s.safeArea.reset();
    if (s.resolutionHandler) return; // a window keeps reporting its own size
    auto size = CommandLine::current().size.value_or(std::pair{kDefaultWidth, kDefaultHeight});
    s.width = size.first;
    s.height = size.second;
    s.pixelsPerPoint = 1;
    s.dpi = kDefaultDpi;
    s.fullScreen = CommandLine::current().fullscreen;
}
