// Soy Road: the command line and the frame loop driver.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentRegistry.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Graphics.h"
#include "platform/ui/UiSystem.h"

namespace {
// Flags the parser knows whose feature this build does not have yet.
const std::vector<std::string> kNotYetAvailable = {"--mission", "--mission-def", "--cloud", "--autopilot",
                                                   "--autoplay"};

int Fail(const std::string& message) {
    std::cerr << "soyroad: " << message << "\nRun soyroad --help for the list of options.\n";
    return 2;
}

// The figures of a run for --bench: the renderer's draw calls and triangles and the frame's computing time.
class RunFigures {
public:
    // Takes the figures of the frame just run.
    void Add() {
        const FrameStats& stats = Graphics::lastFrameStats();
        drawCalls_.push_back(stats.drawCalls);
        triangles_.push_back(static_cast<double>(stats.triangles));
        cpuMilliseconds_.push_back(Engine::lastFrameCpuSeconds() * 1000.0);
    }
    // Writes them as JSON; returns whether the file could be written.
    bool Write(const std::string& path, bool headless) const {
        nlohmann::json report = {
            {"frames", drawCalls_.size()},
            {"headless", headless},
            {"drawCallsPerFrame", Summary(drawCalls_)},
            {"trianglesPerFrame", Summary(triangles_)},
            {"frameCpuMilliseconds", Summary(cpuMilliseconds_)},
        };
        std::ofstream out(path);
        out << report.dump(2) << '\n';
        return static_cast<bool>(out);
    }

private:
    static nlohmann::json Summary(std::vector<double> values) {
        if (values.empty()) return {{"mean", 0}, {"max", 0}, {"p95", 0}};
        double sum = 0;
        for (double v : values)
            sum += v;
        std::sort(values.begin(), values.end());
        size_t p95 =
            std::min(values.size() - 1, static_cast<size_t>(static_cast<double>(values.size()) * 0.95));
        return {
            {"mean", sum / static_cast<double>(values.size())}, {"max", values.back()}, {"p95", values[p95]}};
    }
    std::vector<double> drawCalls_, triangles_, cpuMilliseconds_;
};
} // namespace

int main(int argc, char** argv) {
    CommandLine::Result parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) return Fail(parsed.error);
    const LaunchOptions& options = parsed.options;
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "soyroad " << Application::version() << '\n';
        return 0;
    }
    for (const std::string& flag : options.given)
        for (const std::string& missing : kNotYetAvailable)
            if (flag == missing) return Fail(flag + " is not available in this build yet");

    Physics::Install();
    ContentRegistry::RegisterAll();
    if (options.scene && !SceneManager::HasScene(*options.scene))
        return Fail("there is no scene named \"" + *options.scene + "\"");

    if (options.dataDir) Application::SetDataPath(*options.dataDir);
    Debug::SetLogFile(Application::dataPath() / "log.txt");
    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    CommandLine::SetCurrent(options);

    if (options.screenshot && options.headless)
        return Fail("--screenshot draws the picture, which --headless never does; leave out --headless");

    bool headless = options.headless;
    Engine::SetHeadless(headless);
    Input::Install();
    Audio::Install();
    WindowOptions window;
    if (options.size) {
        window.width = options.size->first;
        window.height = options.size->second;
    }
    window.fullscreen = options.fullscreen;
    // A screenshot run draws offscreen, so it works the same on a server and on a desktop.
    window.offscreen = options.screenshot.has_value();
    try {
        Graphics::Install(window);
    } catch (const std::exception& e) {
        std::cerr << "soyroad: " << e.what() << '\n';
        return 1;
    }
    UiSystem::Install();
    if (headless && options.bench) Graphics::SetCountWithoutContext(true);
    Engine::Reset();
    Random::InitState(seed);

    SceneManager::LoadScene(ContentRegistry::startScene);
    if (options.scene) SceneManager::LoadScene(*options.scene);

    // A screenshot is of frame N of --frames N (the first frame without --frames); the run ends with it.
    std::optional<int> frames = options.frames;
    if (options.screenshot && !frames) frames = 1;
    RunFigures figures;
    for (int frame = 0; !Application::quitRequested(); ++frame) {
        if (frames && frame >= *frames) break;
        Engine::Frame();
        if (options.bench) figures.Add();
    }
    int status = 0;
    if (options.screenshot) {
        if (Graphics::SaveScreenshot(*options.screenshot)) {
            Debug::Log("Screenshot written to " + *options.screenshot);
        } else {
            std::cerr << "soyroad: cannot write the screenshot " << *options.screenshot << '\n';
            status = 1;
        }
    }
    if (options.bench && !figures.Write(*options.bench, headless)) {
        std::cerr << "soyroad: cannot write the figures to " << *options.bench << '\n';
        status = 1;
    }
    return status;
}
