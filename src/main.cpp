// Soy Road: the command line and the frame loop driver.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "content/ContentRegistry.h"
#include "content/TextAssets.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Graphics.h"
#include "platform/render/WindowMemory.h"
#include "platform/services/CloudService.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/ui/PerformanceOverlay.h"
#include "platform/ui/UiSystem.h"
#include "shell/Autoplay.h"
#include "shell/RunBench.h"
#include "state/VarKeeper.h"

namespace {
int Fail(const std::string& message) {
    std::cerr << "soyroad: " << message << "\nRun soyroad --help for the list of options.\n";
    return 2;
}

// Turns the office to a room once it is open (--office-room); returns whether it was.
bool ShowOfficeRoom(int room) {
    if (!UIOfficeManager::instance) return false;
    for (GameObject* root : World::Get().activeScene().GetRootGameObjects()) {
        Transform* panel =
            root->name() == "OfficeInterface" ? root->transform().Find("GeneralCanvas/RoomsPanel") : nullptr;
        if (auto* rooms = panel ? panel->gameObject().GetComponent<UIOfficeRoomsPanel>() : nullptr) {
            rooms->ChangeRoom(room);
            return true;
        }
    }
    return false;
}

// Opens an office panel once the office is open (--office-panel); returns whether it was.
bool ShowOfficePanel(const std::string& name) {
    UIOfficeManager* manager = UIOfficeManager::instance.get();
    if (!manager) return false;
    static const std::map<std::string, void (UIOfficeManager::*)()> open = {
        {"missions", &UIOfficeManager::ShowCanvasMissions},
        {"upgrade-office", &UIOfficeManager::ShowCanvasUpgradeOffice},
        {"upgrade-tofu", &UIOfficeManager::ShowCanvasUpgradeTofu},
        {"upgrade-storage", &UIOfficeManager::ShowCanvasUpgradeStorage},
        {"upgrade-garage", &UIOfficeManager::ShowCanvasUpgradeGarage},
        {"shop", &UIOfficeManager::ShowCanvasShop},
        {"garage", &UIOfficeManager::ShowCanvasGarage},
        {"settings", &UIOfficeManager::ShowCanvasSettings},
        {"support", &UIOfficeManager::ShowCanvasSupport},
        {"cloud", &UIOfficeManager::ShowCanvasRestoreCloudSave},
        {"language", &UIOfficeManager::ShowCanvasLanguage},
        {"speedup", &UIOfficeManager::ShowCanvasSpeedUp}};
    const auto found = open.find(name);
    if (found == open.end()) return false;
    (manager->*found->second)();
    return true;
}

// Why files cannot be created in `directory` (created first when missing), or nothing when they can. A file
// is really written, as permissions alone do not tell (a read-only disk, a root user).
std::optional<std::string> WhyNotWritable(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(directory, error)) return "it is not a directory";
    std::filesystem::path probe = directory / (".soyroad-write-test-" + std::to_string(::getpid()));
    // Created afresh, never through a link planted at the name.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0 && ::write(fd, "ok", 2) == 2;
    if (fd >= 0) {
        ::close(fd);
        std::filesystem::remove(probe, error);
    }
    if (!written) return "files cannot be written there";
    return std::nullopt;
}

// An output file given on the command line must have an existing, writable directory, so that a long run is
// not lost at its end for want of a place to put its result.
std::optional<std::string> CheckOutputFile(const char* flag, const std::string& file) {
    std::filesystem::path directory = std::filesystem::path(file).parent_path();
    if (directory.empty()) directory = ".";
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        return std::string(flag) + " " + file + ": the directory " + directory.string() + " does not exist";
    if (auto why = WhyNotWritable(directory)) return std::string(flag) + " " + file + ": " + *why;
    return std::nullopt;
}

int Run(int argc, char** argv);

} // namespace

int main(int argc, char** argv) {
    // Whatever escapes the game (a missing asset, a failing device) ends it with its reason, not an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "soyroad: " << e.what() << '\n';
        return 1;
    }
}

namespace {
int Run(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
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
    Physics::Install();
    ContentRegistry::RegisterAll();
    if (options.scene && !SceneManager::HasScene(*options.scene))
        return Fail("there is no scene named \"" + *options.scene + "\"");

    if (options.dataDir) Application::SetDataPath(*options.dataDir);
    // One game per data folder: a second one would pay the same missions twice and write over the first. The
    // lock comes before anything else is written there.
    std::error_code noFolder;
    std::filesystem::create_directories(Application::dataPath(), noFolder);
    DataFolderLock folderLock(Application::dataPath());
    if (folderLock.takenByAnother()) {
        std::cerr << "soyroad: " << folderLock.error()
                  << " (close it first, or choose another directory with --data-dir)\n";
        return 1;
    }
    if (auto why = WhyNotWritable(Application::dataPath())) {
        std::cerr << "soyroad: cannot keep progress in " << Application::dataPath().string() << ": " << *why
                  << " (choose another directory with --data-dir)\n";
        return 1;
    }
    if (!folderLock.held()) {
        std::cerr << "soyroad: " << folderLock.error() << '\n';
        return 1;
    }
    for (auto [flag, file] :
         {std::pair{"--screenshot", options.screenshot}, std::pair{"--bench", options.bench}})
        if (file)
            if (auto why = CheckOutputFile(flag, *file)) return Fail(*why);
    // The two text tables are read as the start-up scene is built; say plainly when they are not there.
    for (const char* asset : {"localization.xml", "upgrades.xml"}) {
        try {
            TextAssets::Load(asset);
        } catch (const std::exception& e) {
            std::cerr << "soyroad: a game file is missing: " << e.what()
                      << " (set SOYROAD_ASSETS to the assets directory)\n";
            return 1;
        }
    }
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
    if (options.roomLevels) {
        // A debug aid for looking at the rooms: the store takes the levels before the office opens.
        VarKeeper::SetOfficeLevel((*options.roomLevels)[0]);
        VarKeeper::SetTofuLevel((*options.roomLevels)[1]);
        VarKeeper::SetStorageLevel((*options.roomLevels)[2]);
        VarKeeper::SetGarageLevel((*options.roomLevels)[3]);
    }
    if (options.scene) SceneManager::LoadScene(*options.scene);
    // The autoplay plays from the office that has just opened; each run's report is a line on stdout.
    Ref<Autoplay> autoplay;
    if (options.autoplayRuns) {
        autoplay = Autoplay::Create(*options.autoplayRuns);
        autoplay->onRunReported = [](const Autoplay::RunReport& report) {
            std::cout << Autoplay::ToJson(report) << std::endl;
        };
    }

    // A screenshot is of frame N of --frames N (the first frame without --frames); the run ends with it.
    std::optional<int> frames = options.frames;
    if (options.screenshot && !frames) frames = 1;
    RunBench figures(std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count());
    int officeRoom = options.officeRoom.value_or(0);
    std::string officePanel = options.officePanel.value_or("");
    for (int frame = 0; !Application::quitRequested(); ++frame) {
        if (frames && frame >= *frames) break;
        Engine::Frame();
        if (officeRoom != 0 && ShowOfficeRoom(officeRoom)) officeRoom = 0;
        // The panel opens a second after the office, once the room has turned and the greeting has come.
        if (!officePanel.empty() && frame >= 60 && ShowOfficePanel(officePanel)) officePanel.clear();
        if (autoplay && autoplay->done()) break;
        if (options.bench) {
            figures.AddFrame();
            // A benchmarked run ends with the race: once the results have paid, or when the cargo is destroyed.
            if (figures.RunEnded()) break;
        }
    }
    if (rememberWindow) WindowMemory::Save(windowFile, WindowMemory::current());
    int status = 0;
    if (autoplay && !autoplay->failure().empty()) {
        std::cerr << "soyroad: the autoplay stopped after " << autoplay->runsPlayed() << " of "
                  << *options.autoplayRuns << " runs: " << autoplay->failure() << '\n';
        status = 1;
    } else if (autoplay && !autoplay->done() && !Application::quitRequested()) {
        // Only --frames ends the loop before the autoplay is done (closing the window ends the demo).
        std::cerr << "soyroad: --frames ended the autoplay after " << autoplay->runsPlayed() << " of "
                  << *options.autoplayRuns << " runs\n";
        status = 1;
    }
    if (options.screenshot) {
        if (Graphics::SaveScreenshot(*options.screenshot)) {
            Debug::Log("Screenshot written to " + *options.screenshot);
        } else {
            std::cerr << "soyroad: cannot write the screenshot " << *options.screenshot << '\n';
            status = 1;
        }
    }
    // Headless nothing is drawn, so there are no draw calls or triangles to report.
    if (options.bench && !figures.Write(*options.bench, !headless)) {
        std::cerr << "soyroad: cannot write the figures to " << *options.bench << '\n';
        status = 1;
    }
    return status;
}
} // namespace
