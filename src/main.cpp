// Soy Road: the command line and the frame loop driver.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"

namespace {
// Flags the parser knows whose feature this build does not have yet.
const std::vector<std::string> kNotYetAvailable = {"--size",      "--fullscreen",  "--screenshot",
                                                   "--mission",   "--mission-def", "--cloud",
                                                   "--autopilot", "--autoplay",    "--bench"};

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

    ContentRegistry::RegisterAll();
    if (options.scene && !SceneManager::HasScene(*options.scene))
        return Fail("there is no scene named \"" + *options.scene + "\"");

    if (options.dataDir) Application::SetDataPath(*options.dataDir);
    Debug::SetLogFile(Application::dataPath() / "log.txt");
    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    CommandLine::SetCurrent(options);

    bool headless = options.headless;
    if (!headless) {
        Debug::Log("This build has no window yet; running headless.");
        headless = true;
    }
    Engine::SetHeadless(headless);
    Engine::Reset();
    Random::InitState(seed);

    SceneManager::LoadScene(ContentRegistry::startScene);
    if (options.scene) SceneManager::LoadScene(*options.scene);

    for (int frame = 0; !Application::quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        Engine::Frame();
    }
    return 0;
}
