#pragma once
#include <memory>
#include <string>

#include "platform/render/FrameStats.h"
#include "platform/render/Window.h"

class Camera;
class OverlayPass;
class Texture2D;

// The game's rendering: install once, then the frame loop draws every live camera's view of the scene.
// Headless there is no window and no GL context, and nothing is drawn (the scene's effects are still
// simulated, so the game behaves the same); a test or benchmark can still ask for an offscreen context.
class Graphics {
public:
    // Registers the renderer with the frame loop (once; later calls do nothing) and, unless the engine runs
    // headless, opens the window with its GL context. A window that cannot open throws std::runtime_error.
    static void Install(const WindowOptions& options = {});
    // Opens an offscreen GL context of width x height pixels even when headless (tests, benchmarks); the
    // screen takes that size. Installs the renderer if needed.
    static void CreateOffscreenContext(int width, int height);
    // Closes the window or offscreen context, if one is open: frames are no longer drawn and the screen goes
    // back to its headless size at the next reset. A later context starts with fresh GPU copies of
    // everything.
    static void CloseContext();
    // Whether frames are drawn (a window or an offscreen context exists).
    static bool hasContext();
    // The final picture of the last drawn frame, bottom row first (nullptr before the first frame).
    static std::shared_ptr<Texture2D> ReadPixels();
    // Draws what a camera sees into a picture of the picture's own size, at once (pictures of models made at
    // start-up); returns false, leaving the picture as it was, when nothing is drawn (headless).
    static bool RenderPicture(const Camera& camera, Texture2D& picture);
    // Writes the final picture of the last drawn frame as a PNG; returns whether it worked.
    static bool SaveScreenshot(const std::string& path);
    // The figures of the last drawn frame.
    static const FrameStats& lastFrameStats();
    // Builds the draw lists headless as well, so the figures are counted without a GPU (--headless --bench).
    static void SetCountWithoutContext(bool count);
    // Adds a pass drawn over the finished picture (the interface); lower order draws first.
    static void AddOverlayPass(std::shared_ptr<OverlayPass> pass, int order = 0);
    // Removes an overlay pass.
    static void RemoveOverlayPass(const OverlayPass* pass);
    // Meshes uploaded to the GPU since start-up.
    static uint64_t meshUploads();
};
