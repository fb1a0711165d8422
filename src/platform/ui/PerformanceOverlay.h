#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/ui/UiDrawList.h"

class UiOverlayPass;

// The figures of the running game in the top-left corner, over everything else: frame time, draw calls,
// triangles and resident memory. F3 shows and hides it; it starts hidden. Hidden, it draws nothing, lays out
// nothing and has no overlay pass: all it does per frame is look at one key.
class PerformanceOverlay : public EngineSystem {
public:
    // Its place among the frame loop's modules: after the interface's layout.
    static constexpr int kSystemOrder = 600;
    // Its place among overlay passes: over the interface.
    static constexpr int kPassOrder = 200;
    // The text is refreshed this often (in frames), so the numbers stay readable.
    static constexpr int kRefreshFrames = 15;

    // Installs it in the frame loop (once; later calls do nothing).
    static void Install();
    // Whether it is shown.
    static bool visible();
    // Shows or hides it (F3 toggles).
    static void SetVisible(bool visible);
    // The text shown (empty while hidden).
    static const std::string& text();
    // The resident set size of the process in bytes (0 where the system does not say).
    static int64_t residentBytes();

    void AfterLateUpdate() override;
    void Reset() override;

private:
    void Show(bool visible);
    void Refresh();
    void Build();
    bool visible_ = false;
    std::string text_;
    UiDrawList list_;
    std::shared_ptr<UiOverlayPass> pass_;
    // Real time between the frames since the last refresh, for the average and the worst frame.
    std::chrono::steady_clock::time_point lastFrame_{};
    double frameSeconds_ = 0, worstFrame_ = 0;
    int framesMeasured_ = 0;
    int framesToRefresh_ = 0;
    glm::ivec2 builtFor_{0, 0}; // the screen size the panel was laid out for
};
