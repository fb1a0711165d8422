#pragma once
#include <functional>
#include <optional>

#include "platform/math/Rect.h"

// The screen the game is drawn on: its size in pixels, its density and the area free of notches and bars.
// Headless, it is the size given on the command line (540 x 960 by default).
class Screen {
public:
    // Portrait size used when nothing else is known.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Density reported when the display does not tell.
    static constexpr float kDefaultDpi = 96;

    // Width of the drawing area in pixels.
    static int width();
    // Height of the drawing area in pixels.
    static int height();
    // Dots per inch of the display (96 when unknown).
    static float dpi();
    // The part of the screen not covered by notches or system bars, in pixels with y up (the whole screen on
    // the desktop).
    static Rect safeArea();
    // Whether the game fills the display.
    static bool fullScreen();
    // Switches between full screen and a window (F11 on the desktop).
    static void SetFullScreen(bool fullScreen);
    // Asks for a drawing area of this size (resizes the window; headless it is simply taken).
    static void SetResolution(int width, int height);

    // Engine use: the window reports its drawing area in pixels and how many pixels make one window point.
    static void NotifySize(int width, int height, float pixelsPerPoint = 1);
    // Engine use: pixels per window point (high-DPI displays have more than one).
    static float pixelsPerPoint();
    // Engine use: the display's density, when it reports one.
    static void NotifyDpi(float dpi);
    // Engine use: the window's full-screen state changed.
    static void NotifyFullScreen(bool fullScreen);
    // Engine use: how a window carries out SetFullScreen and SetResolution (nullptr: no window).
    static void SetWindowHandlers(std::function<void(bool)> fullScreen,
                                  std::function<void(int, int)> resolution);
    // Pins the safe area (tests, phones with a notch), or releases it with nullopt.
    static void SetSafeAreaOverride(std::optional<Rect> area);
    // Forgets overrides; without a window the size returns to the default (or the --size of the command
    // line).
    static void Reset();
};
