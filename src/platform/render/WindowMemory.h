#pragma once
#include <filesystem>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/render/Window.h"

struct LaunchOptions;

// The window's size and full-screen state kept from one start to the next, in a small file of the data
// directory. The size is the one the window had when last not in full screen, in window points.
class WindowMemory : public EngineSystem {
public:
    // What is remembered.
    struct State {
        int width = 0;
        int height = 0;
        bool fullscreen = false;
    };
    // Sizes outside this range are not a window anybody had: the file is ignored.
    static constexpr int kMinSize = 64;
    static constexpr int kMaxSize = 16384;

    // The file in a data directory.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDirectory);
    // The remembered state; nothing when the file is absent, unreadable or absurd (which is logged).
    static std::optional<State> Load(const std::filesystem::path& file);
    // Writes the state atomically; false (and a log line) when it cannot.
    static bool Save(const std::filesystem::path& file, const State& state);
    // The window to open: the defaults, then what was remembered, then --size and --fullscreen, which win.
    static WindowOptions Choose(WindowOptions defaults, const std::optional<State>& remembered,
                                const LaunchOptions& options);

    // Follows the window from now on (once; later calls do nothing), starting from `opened`.
    static void Install(const State& opened);
    // What the window is now, as it would be remembered (the opened state before Install is followed).
    static State current();

    void EndFrame() override;

private:
    State state_;
};
