#pragma once
#include <memory>
#include <string>

struct SDL_Window;

// How the game's window is opened.
struct WindowOptions {
    // Size of the window in points (portrait by default).
    int width = 540;
    int height = 960;
    // Whether the window fills the display.
    bool fullscreen = false;
    // Whether frames wait for the display's refresh.
    bool vsync = true;
    // Draw without a visible window (SDL's offscreen video driver); also chosen when there is no display.
    bool offscreen = false;
    // The window's title.
    std::string title = "Soy Road";
};

// The SDL window with its OpenGL ES 3.0 context: resizable, high-DPI aware, with F11 and --fullscreen for
// full screen. Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) it uses SDL's offscreen driver,
// which draws through EGL with Mesa's software rasteriser. Engine internal; Graphics owns the one window.
class Window {
public:
    // Opens the window and makes its context current; failure throws std::runtime_error with SDL's reason.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Width of the drawing area in pixels.
    int drawableWidth() const;
    // Height of the drawing area in pixels.
    int drawableHeight() const;
    // Whether the window is drawn offscreen (nothing is shown).
    bool offscreen() const { return offscreen_; }
    // Shows the finished frame.
    void Swap();
    // Switches full screen on or off.
    void SetFullScreen(bool fullScreen);
    // Resizes the window (points).
    void Resize(int width, int height);
    // Tells the screen the current drawing size.
    void ReportSize() const;

    // Whether any display is there to open a window on.
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};
