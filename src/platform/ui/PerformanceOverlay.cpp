/*
 * Measures frame times and shows them with the renderer's counts and the process memory in a
 * panel. AfterLateUpdate adds up each visible frame; Refresh turns the sums into text at intervals
 * and starts a new measurement, and Build lays that text out into list_, which the overlay pass is
 * created with. Show is the one place where the pass is added or removed. The static functions
 * look the installed system up on each call and cope with its absence.
 */
#include "platform/ui/PerformanceOverlay.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/UiOverlayPass.h"

namespace {
PerformanceOverlay* Find() {
    return Engine::FindSystem<PerformanceOverlay>();
}

// Puts a space before each group of three digits counted from the right: in 1234567 breaks fall
// where 6 and 3 digits remain, giving 1 234 567.
std::string Grouped(int64_t value) {
    std::string digits = std::to_string(value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}
} // namespace

void PerformanceOverlay::Install() {
    if (Find()) return;
    Engine::AddSystem(std::make_unique<PerformanceOverlay>(), kSystemOrder);
}

bool PerformanceOverlay::visible() {
    PerformanceOverlay* overlay = Find();
    return overlay && overlay->visible_;
}

void PerformanceOverlay::SetVisible(bool visible) {
    if (PerformanceOverlay* overlay = Find()) overlay->Show(visible);
}

const std::string& PerformanceOverlay::text() {
    // Gives callers a valid empty string to refer to when the overlay is not installed.
    static const std::string none;
    PerformanceOverlay* overlay = Find();
    return overlay ? overlay->text_ : none;
}

int64_t PerformanceOverlay::residentBytes() {
    // The second field of statm is the resident set in pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long long size = 0, resident = 0;
    int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    // Pages times page size: 25600 pages of 4096 bytes are 104857600 bytes, shown as 100.0 MB.
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

void PerformanceOverlay::Show(bool visible) {
    // Returning on an unchanged state keeps a second pass from being added and makes hiding twice
    // harmless.
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        pass_ = std::make_shared<UiOverlayPass>(list_);
        Graphics::AddOverlayPass(pass_, kPassOrder);
        // Starts the clock afresh so that the time spent hidden does not count as one very long
        // frame.
        lastFrame_ = std::chrono::steady_clock::now();
        frameSeconds_ = worstFrame_ = 0;
        framesMeasured_ = 0;
        framesToRefresh_ = 0;
        // Fills the text at once instead of after the first interval; with no frames measured yet
        // the times read 0.
        Refresh();
    } else {
        // The pass is removed by its pointer, so this must come before the reset.
        Graphics::RemoveOverlayPass(pass_.get());
        pass_.reset();
        list_.Clear();
        text_.clear();
    }
}

void PerformanceOverlay::AfterLateUpdate() {
    // The key is read before the visibility test, otherwise a hidden overlay could not be brought
    // back.
    if (Input::GetKeyDown("f3")) Show(!visible_);
    if (!visible_) return;
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    frameSeconds_ += seconds;
    worstFrame_ = std::max(worstFrame_, seconds);
    ++framesMeasured_;
    // Refresh sets the counter to 15, so the fifteenth frame after it refreshes again. It also
    // rebuilds the panel, so the size check is needed only on the other frames.
    if (--framesToRefresh_ <= 0) Refresh();
    // The screen may change size at any frame (a window resize, F11); the panel follows at once.
    else if (builtFor_ != glm::ivec2(Screen::width(), Screen::height()))
        Build();
}

void PerformanceOverlay::Refresh() {
    framesToRefresh_ = kRefreshFrames;
    const FrameStats& stats = Graphics::lastFrameStats();
    // Fifteen frames taking 0.25 s together average 16.67 ms, or 60 fps. Both divisions are
    // guarded against zero.
    double average = framesMeasured_ > 0 ? frameSeconds_ / framesMeasured_ : 0.0;
    char frame[96];
    std::snprintf(frame, sizeof frame, "frame %.2f ms (worst %.2f ms, %.0f fps)", average * 1000.0,
                  worstFrame_ * 1000.0, average > 0 ? 1.0 / average : 0.0);
    char memory[48];
    std::snprintf(memory, sizeof memory, "memory %.1f MB",
                  static_cast<double>(residentBytes()) / (1024.0 * 1024.0));
    text_ = std::string(frame) + "\ndraw calls " + std::to_string(stats.drawCalls) + "\ntriangles " +
            Grouped(stats.triangles) + "\n" + memory;
    // Clearing the sums makes the worst frame that of the last interval, not of the whole session.
    frameSeconds_ = worstFrame_ = 0;
    framesMeasured_ = 0;
    Build();
}

// Rebuilds the quads from the current text_ without touching the measurements, so a resize can
// call it between refreshes.
void PerformanceOverlay::Build() {
    builtFor_ = {Screen::width(), Screen::height()};
    list_.Clear();
    float height = static_cast<float>(Screen::height());
    TextSettings settings;
    // Text size follows the screen height: 1080 / 64 gives 16 pixels, while 720 / 64 gives 11 and
    // is raised to 12.
    settings.pixelSize = std::max(12, static_cast<int>(height / 64.0f));
    settings.wrap = false;
    settings.richText = false;
    settings.box = {static_cast<float>(Screen::width()), height};
    TextLayoutResult layout = TextLayout::Layout(text_, settings);

    // A dark panel behind the text keeps it readable over the bright road and the interface.
    float margin = static_cast<float>(settings.pixelSize) * 0.5f;
    // Y grows upwards, so the panel hangs from the screen height: a layout 80 high with a margin
    // of 8 on a 1080 screen starts at 984.
    glm::vec2 panelMin{0.0f, height - layout.height - 2 * margin};
    glm::vec2 panelMax{layout.width + 2 * margin, height};
    const Color panel{0.0f, 0.0f, 0.0f, 0.6f};
    UiVertex background[4] = {{{panelMin.x, panelMin.y}, {0, 0}, panel},
                              {{panelMin.x, panelMax.y}, {0, 1}, panel},
                              {{panelMax.x, panelMax.y}, {1, 1}, panel},
                              {{panelMax.x, panelMin.y}, {1, 0}, panel}};
    // Added before the text quads so that the panel lies behind them.
    list_.AddQuad(nullptr, nullptr, background);

    // The layout's box is the whole screen with the text at its top-left; move it in by the margin.
    glm::vec2 offset{margin, -margin};
    for (const TextLayoutResult::Quad& q : layout.quads) {
        glm::vec2 lo = q.min + offset, hi = q.max + offset;
        UiVertex corners[4] = {{{lo.x, lo.y}, {q.uvMin.x, q.uvMin.y}, q.color},
                               {{lo.x, hi.y}, {q.uvMin.x, q.uvMax.y}, q.color},
                               {{hi.x, hi.y}, {q.uvMax.x, q.uvMax.y}, q.color},
                               {{hi.x, lo.y}, {q.uvMax.x, q.uvMin.y}, q.color}};
        list_.AddQuad(q.texture, nullptr, corners);
    }
}

// Goes through Show, so the overlay pass, the quads and the text are dropped together.
void PerformanceOverlay::Reset() {
    Show(false);
}
