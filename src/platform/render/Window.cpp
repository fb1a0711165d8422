/*
 * Opens the game's SDL window with an OpenGL ES 3.0 context and keeps Screen told of its size,
 * density and full-screen state. The constructor starts SDL video, sets the context attributes,
 * creates the window and then the context, and only then reports to Screen and registers handlers
 * there. Requests to resize or switch full screen come back through those handlers, and each
 * change ends in ReportSize, so Screen holds the size SDL gives afterwards. The destructor undoes
 * these steps in reverse.
 */
#include "platform/render/Window.h"

#include <cstdlib>
#include <stdexcept>

#include <SDL2/SDL.h>

#include "platform/core/Debug.h"
#include "platform/input/Screen.h"

bool Window::DisplayAvailable() {
    // A variable that is set but empty counts as absent.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

Window::Window(const WindowOptions& options) {
    // A missing display forces offscreen drawing even when the options ask for a visible window.
    // The hint has to come before SDL_InitSubSystem, which is where SDL picks its video driver.
    offscreen_ = options.offscreen || !DisplayAvailable();
    if (offscreen_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The touch screen's fingers arrive as finger events; the mouse is made a finger by Input itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot start SDL video: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the world is drawn into the renderer's own targets

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    flags |= offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        // A constructor that throws never gets its destructor run, so each failure path releases
        // what was acquired so far. The reason is copied first because the clean-up calls may
        // replace SDL's error text.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open the window: " + reason);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot create an OpenGL ES 3.0 context: " + reason);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // A refused swap interval matters only if vsync was asked for and frames are shown; otherwise
    // it passes silently.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync && !offscreen_)
        Debug::LogWarning(std::string("No vsync: ") + SDL_GetError());

    float dpi = 0;
    // Written as !(dpi > 0) so that zero, negative and NaN readings all fall back to the default.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
        dpi = Screen::kDefaultDpi;
    Screen::NotifyDpi(dpi);
    Screen::NotifyFullScreen(options.fullscreen);
    ReportSize();
    Screen::SetWindowHandlers([this](bool full) { SetFullScreen(full); },
                              [this](int w, int h) {
                                  // Screen asks in pixels while Resize takes points: at a scale of
                                  // 2, a request for 1080 by 1920 becomes 540 by 960. Fractions
                                  // are cut off.
                                  float scale = Screen::pixelsPerPoint();
                                  Resize(static_cast<int>(static_cast<float>(w) / scale),
                                         static_cast<int>(static_cast<float>(h) / scale));
                              });
}

Window::~Window() {
    // The handlers capture this, so they are removed before anything they would use is destroyed.
    Screen::SetWindowHandlers(nullptr, nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Never below 1, so a caller can divide by the result.
    return w > 0 ? w : 1;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h > 0 ? h : 1;
}

void Window::ReportSize() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    int pw = drawableWidth();
    // The last argument is pixels per point: a window 540 points wide with 1080 pixels gives 2.0.
    // A width of 0 points falls back to 1.0 instead of dividing by zero.
    Screen::NotifySize(pw, drawableHeight(), ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
}

void Window::Swap() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

void Window::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Cannot switch full screen: ") + SDL_GetError());
        // Screen is left untouched, so it goes on reporting the mode the window is still in.
        return;
    }
    Screen::NotifyFullScreen(fullScreen);
    ReportSize();
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    ReportSize();
}
