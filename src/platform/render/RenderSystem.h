#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Window.h"

class OverlayPass;
class SceneRenderer;

// The frame loop's rendering step. After LateUpdate it moves the particles and trails on by the frame's game
// time; at Render it draws the frame (when there is a GL context) and shows it in the window.
class RenderSystem : public EngineSystem {
public:
    // Runs last in every frame.
    static constexpr int kOrder = 1000;

    RenderSystem();
    ~RenderSystem() override;
    void AfterLateUpdate() override;
    void Render() override;
    void Reset() override;

    // Opens the window (or an offscreen one) and the renderer on its context.
    void OpenWindow(const WindowOptions& options);
    // Closes the window and the renderer on its context (nothing when none is open).
    void CloseWindow();
    // Whether frames are drawn.
    bool hasContext() const { return window_ != nullptr; }
    // The renderer (nullptr without a context).
    SceneRenderer* renderer() const { return renderer_.get(); }
    // The last frame's figures.
    const FrameStats& stats() const { return stats_; }
    // Counts draw lists without a context.
    void SetCountWithoutContext(bool count) { countWithoutContext_ = count; }
    // The overlay passes in drawing order.
    std::vector<std::pair<int, std::shared_ptr<OverlayPass>>>& overlays() { return overlays_; }

private:
    void CountWithoutContext();
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::vector<std::pair<int, std::shared_ptr<OverlayPass>>> overlays_;
    std::vector<OverlayPass*> overlayOrder_;
    DrawList countingList_;
    FrameStats stats_;
    bool countWithoutContext_ = false;
};
