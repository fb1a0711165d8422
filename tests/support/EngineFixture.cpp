#include "support/EngineFixture.h"

#include <atomic>
#include <string>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/math/Random.h"

namespace {
std::atomic<int> counter{0};
}

void EngineTest::SetUp() {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("soyroad-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    Debug::SetEcho(false);
    Debug::Reset();
    Engine::SetHeadless(true);
    Engine::Reset();
    Application::SetDataPath(dataDir_);
    Application::SetUtcNowOverride(kStartUtc);
    Application::SetUrlOpener([](const std::string&) { return true; });
    Random::InitState(12345);
}

void EngineTest::TearDown() {
    Engine::Reset();
    Debug::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}
