// Soy Road: the command line and the frame loop driver.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "content/ContentRegistry.h"
#include "content/TextAssets.h"
#include "content/sounds/CarSounds.h"
#include "content/sounds/RaceMusic.h"
#include "content/sounds/RaceSounds.h"
#include "content/sounds/ResultsSounds.h"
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
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "web/WebBridge.h"
#endif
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

// The frames of one run of the game and what ends them: the frame count of --frames, the autoplay's last
// run, the benchmarked race's end, a closed window. A desktop run calls Step until it says stop; a page
// calls it once per browser frame.
struct FrameLoop {
    // A loop for the run that `options` describe, with the autoplay (if any) already created.
    FrameLoop(LaunchOptions options, bool headless, bool rememberWindow, std::filesystem::path windowFile,
              Ref<Autoplay> autoplay);
    // Runs one frame; false once the run is over (before or after a frame).
    bool Step();
    // What ends a run: the window kept, the screenshot and the figures written; the exit status.
    int Finish();

    LaunchOptions options;
    std::optional<int> frames;
    Ref<Autoplay> autoplay;
    std::optional<RunBench> figures;
    bool headless;
    bool rememberWindow;
    std::filesystem::path windowFile;
    int officeRoom;
    std::string officePanel;
    int frame = 0;
};

FrameLoop::FrameLoop(LaunchOptions options, bool headless, bool rememberWindow,
                     std::filesystem::path windowFile, Ref<Autoplay> autoplay)
    : options(std::move(options)), frames(this->options.frames), autoplay(std::move(autoplay)),
      headless(headless), rememberWindow(rememberWindow), windowFile(std::move(windowFile)),
      officeRoom(this->options.officeRoom.value_or(0)), officePanel(this->options.officePanel.value_or("")) {}

bool FrameLoop::Step() {
    if (Application::quitRequested()) return false;
    if (frames && frame >= *frames) return false;
    Engine::Frame();
    ++frame;
    if (officeRoom != 0 && ShowOfficeRoom(officeRoom)) officeRoom = 0;
    // The panel opens a second after the office, once the room has turned and the greeting has come.
    if (!officePanel.empty() && frame > 60 && ShowOfficePanel(officePanel)) officePanel.clear();
    if (autoplay && autoplay->done()) return false;
    if (options.bench) {
        figures->AddFrame();
        // A benchmarked run ends with the race: once the results have paid, or when the cargo is destroyed.
        if (figures->RunEnded()) return false;
    }
    return true;
}

int FrameLoop::Finish() {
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
    if (options.bench && !figures->Write(*options.bench, !headless)) {
        std::cerr << "soyroad: cannot write the figures to " << *options.bench << '\n';
        status = 1;
    }
    return status;
}

#ifdef __EMSCRIPTEN__
// The page's frame loop: the browser calls a frame at each refresh of the screen.
std::unique_ptr<FrameLoop>& WebLoop() {
    static std::unique_ptr<FrameLoop> loop;
    return loop;
}

EM_JS(void, TellPageGameEnded, (int status), {
    if (Module.onGameEnd) Module.onGameEnd(status);
});

void WebFrame() {
    int status = -1;
    try {
        const double start = emscripten_get_now();
        bool more = WebLoop()->Step();
        // Headless nothing is drawn and the clock is virtual: a browser frame runs several game frames.
        while (more && WebLoop()->headless && emscripten_get_now() - start < 12)
            more = WebLoop()->Step();
        // The race music is made in the frames' spare time once the office is up (a page has no threads).
        static bool musicMade = false;
        const double musicStart = emscripten_get_now();
        if (!musicMade && UIOfficeManager::instance) musicMade = RaceMusic::MakeSome(0.008);
        const double end = emscripten_get_now();
        WebFrameTimed(end - start, end - musicStart);
        if (!more) status = WebLoop()->Finish();
    } catch (const std::exception& e) {
        std::cerr << "soyroad: " << e.what() << '\n';
        status = 1;
    }
    if (status < 0) return;
    emscripten_cancel_main_loop();
    // A benchmarked page run shows its figures in the console, where the driver of the page reads them.
    if (WebLoop()->options.bench) {
        std::string text = WebLoop()->figures->Report(!WebLoop()->headless);
        // One line: the console hands on each line by itself.
        for (char& c : text)
            if (c == '\n') c = ' ';
        std::cout << "soyroad-bench: " << text << std::endl;
    }
    std::cout << "soyroad-exit: " << status << std::endl;
    TellPageGameEnded(status);
}
#endif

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
#ifdef __EMSCRIPTEN__
    // A page fills the browser's window, whatever size it had last time.
    bool rememberWindow = false;
#else
    bool rememberWindow = !headless && !options.screenshot;
#endif
    std::filesystem::path windowFile = WindowMemory::FileIn(Application::dataPath());
    WindowOptions window =
        WindowMemory::Choose({}, rememberWindow ? WindowMemory::Load(windowFile) : std::nullopt, options);
    // A screenshot run draws offscreen, so it works the same on a server and on a desktop.
    window.offscreen = options.screenshot.has_value();
#ifdef __EMSCRIPTEN__
    if (!options.size) {
        window.width = EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
        window.height = EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
    }
#endif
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
#ifdef __EMSCRIPTEN__
    // A page cannot reach the cloud store (no sockets, no shared directory); its progress stays in the
    // browser.
    const std::string cloud = "none";
#else
    const std::string cloud = options.cloud.value_or("");
#endif
    if (!CloudService::Install(cloud)) return Fail("the cloud setting is not valid (see the log)");

#ifdef __EMSCRIPTEN__
    // A page has no threads to make the race's sounds on while the office is played: they are made now,
    // while the page is still loading, so that no frame of the office or of a race start waits for them.
    CarSounds::Register();
    RaceSounds::Register();
    ResultsSounds::Register();
#endif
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
    auto loop =
        std::make_unique<FrameLoop>(options, headless, rememberWindow, windowFile, std::move(autoplay));
    if (options.screenshot && !loop->frames) loop->frames = 1;
    loop->figures.emplace(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count());
#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its own refresh; the loop outlives this function, whose locals are
    // gone once the page's first frame is asked for.
    WebLoop() = std::move(loop);
    emscripten_set_main_loop(WebFrame, 0, 0);
    return 0;
#else
    while (loop->Step()) {
    }
    return loop->Finish();
#endif
}
} // namespace
