// Soy Road: the command line and the frame loop driver.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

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
#include "platform/render/WindowMemory.h"
#include "platform/services/CloudService.h"
#include "platform/ui/PerformanceOverlay.h"
#include "platform/ui/UiSystem.h"
#include "shell/RunBench.h"
#include "state/VarKeeper.h"

namespace {
// Flags the parser knows whose feature this build does not have yet.
const std::vector<std::string> kNotYetAvailable = {"--autoplay"};

int Fail(const std::string& message) {
    std::cerr << "soyroad: " << message << "\nRun soyroad --help for the list of options.\n";
    return 2;
}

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
    // A window run opens as the player left it last time, unless the command line says otherwise; headless
    // and screenshot runs always take the command line (or the defaults), so their pictures do not drift.
    bool rememberWindow = !headless && !options.screenshot;
    std::filesystem::path windowFile = WindowMemory::FileIn(Application::dataPath());
    WindowOptions window =
        WindowMemory::Choose({}, rememberWindow ? WindowMemory::Load(windowFile) : std::nullopt, options);
    // A screenshot run draws offscreen, so it works the same on a server and on a desktop.
    window.offscreen = options.screenshot.has_value();
    try {
        Graphics::Install(window);
    } catch (const std::exception& e) {
        std::cerr << "soyroad: " << e.what() << '\n';
        return 1;
    }
    UiSystem::Install();
    if (rememberWindow) WindowMemory::Install({window.width, window.height, window.fullscreen});
    PerformanceOverlay::Install();
    // A player at the window may steer with a gamepad; a screenshot run has nobody to play it.
    if (!headless && !options.screenshot) Input::StartGamepads();
    if (headless && options.bench) Graphics::SetCountWithoutContext(true);
    Engine::Reset();
    Random::InitState(seed);
    // The cloud store: --cloud, else $SOYROAD_CLOUD, else the directory shared by this machine's profiles.
    if (!CloudService::Install(options.cloud.value_or("")))
        return Fail("the cloud setting is not valid (see the log)");

    SceneManager::LoadScene(ContentRegistry::startScene);
    // The board exists once the long-lived stores do: a given mission joins it, or a board mission is chosen.
    if (options.missionDefinition) {
        const MissionDefinition& def = *options.missionDefinition;
        VarKeeper::Mission mission;
        mission.roadType = static_cast<RoadType>(def.roadType);
        mission.biome = static_cast<Biome>(def.biome);
        mission.TrackLength = def.trackLength;
        mission.TofuRequired = def.tofuRequired;
        mission.TrackDifficulty = def.trackDifficulty;
        mission.Obstacle = def.obstacle;
        mission.Traffic = def.traffic;
        VarKeeper::SetCurrentMission(VarKeeper::AddMission(mission));
    } else if (options.mission) {
        if (*options.mission < 0 || *options.mission >= VarKeeper::GetMissionsCount())
            return Fail("--mission " + std::to_string(*options.mission) + ": the board holds missions 0 to " +
                        std::to_string(VarKeeper::GetMissionsCount() - 1));
        VarKeeper::SetCurrentMission(*options.mission);
    }
    if (options.scene) SceneManager::LoadScene(*options.scene);

    // A screenshot is of frame N of --frames N (the first frame without --frames); the run ends with it.
    std::optional<int> frames = options.frames;
    if (options.screenshot && !frames) frames = 1;
    RunBench figures;
    for (int frame = 0; !Application::quitRequested(); ++frame) {
        if (frames && frame >= *frames) break;
        Engine::Frame();
        if (options.bench) {
            figures.AddFrame();
            // A benchmarked run ends with the race: once the results have paid, or when the cargo is destroyed.
            if (figures.RunEnded()) break;
        }
    }
    if (rememberWindow) WindowMemory::Save(windowFile, WindowMemory::current());
    int status = 0;
    if (options.screenshot) {
        if (Graphics::SaveScreenshot(*options.screenshot)) {
            Debug::Log("Screenshot written to " + *options.screenshot);
        } else {
            std::cerr << "soyroad: cannot write the screenshot " << *options.screenshot << '\n';
            status = 1;
        }
    }
    // Headless, the draw calls are counted from the renderer's draw lists, so they are reported too.
    if (options.bench && !figures.Write(*options.bench, true)) {
        std::cerr << "soyroad: cannot write the figures to " << *options.bench << '\n';
        status = 1;
    }
    return status;
}
