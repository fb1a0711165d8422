#include "support/EngineFixture.h"

#include <atomic>
#include <string>
#include <unistd.h>

#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Graphics.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/CloudService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiSystem.h"

namespace {
std::atomic<int> counter{0};

// The platform services that keep state of their own besides the engine.
void ResetPlatformServices() {
    PlayerPrefs::Reset();
    Analytics::Reset();
    CloudService::Reset();
    QualitySettings::Reset();
}
} // namespace

void EngineTest::SetUp() {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("soyroad-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    Debug::SetEcho(false);
    Debug::Reset();
    Physics::Install();
    Engine::SetHeadless(true);
    Input::Install();
    Audio::Install();
    Graphics::Install();
    UiSystem::Install();
    // A GL context an earlier test opened is closed before the reset gives the screen its headless size: a
    // fresh process has none, and a headless test must not draw.
    Graphics::CloseContext();
    Engine::Reset();
    ResetPlatformServices();
    Application::SetDataPath(dataDir_);
    Application::SetUtcNowOverride(kStartUtc);
    Application::SetUrlOpener([](const std::string&) { return true; });
    Random::InitState(12345);
}

void EngineTest::TearDown() {
    Graphics::CloseContext();
    Engine::Reset();
    ResetPlatformServices();
    Debug::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}
