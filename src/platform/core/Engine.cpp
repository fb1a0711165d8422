/*
 * Advances the game one frame at a time by calling the world, the scene manager and the registered
 * systems in a fixed order. A single process-wide state holds the sorted systems, the clock mode
 * and the last frame's timings. Scene callbacks from the world are passed on to the systems
 * through that same sorted list. Nothing here is locked, so calls belong on one thread.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <time.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"

namespace {
using Clock = std::chrono::steady_clock;

struct SystemEntry {
    std::unique_ptr<EngineSystem> system;
    int order;
};

// Headless is the default, so a windowed game must call SetHeadless(false) before its first frame.
struct EngineState {
    std::vector<SystemEntry> systems;
    bool headless = true;
    bool hooked = false;
    Clock::time_point lastFrameStart{};
    bool started = false;
    double lastCpu = 0;
    double lastThreadCpu = 0;
    Engine::FramePhases phases;
};

// A function-local static is built on first use, so systems can be added before other globals are
// initialised.
EngineState& State() {
    static EngineState state;
    return state;
}

constexpr double kHeadlessFrame = 1.0 / 60.0;

// Processor time used so far by the calling thread: what a frame costs, whatever else the machine runs.
double ThreadCpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The loop walks the live vector, so a hook must not call AddSystem: its push_back and sort would
// invalidate the iteration.
template <class F> void EachSystem(F&& call) {
    for (auto& entry : State().systems)
        call(*entry.system);
}

// Runs its body once; later calls return at the flag. The lambdas look the systems up when called,
// so systems added afterwards are notified too.
void HookWorld() {
    EngineState& s = State();
    if (s.hooked) return;
    s.hooked = true;
    World::Get().onSceneUnloading = [](Scene& scene) {
        EachSystem([&](EngineSystem& sys) { sys.OnSceneUnloading(scene); });
    };
    World::Get().onSceneLoaded = [](Scene& scene) {
        EachSystem([&](EngineSystem& sys) { sys.OnSceneLoaded(scene); });
    };
    World::Get().onMovedToPersistent = [](GameObject& root) {
        EachSystem([&](EngineSystem& sys) { sys.OnMovedToPersistent(root); });
    };
}
} // namespace

void Engine::SetHeadless(bool headless) {
    State().headless = headless;
}

bool Engine::headless() {
    return State().headless;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system, int order) {
    HookWorld();
    auto& systems = State().systems;
    systems.push_back({std::move(system), order});
    // A stable sort keeps registration order among equal orders: adding 10, 20, then another 10
    // gives first 10, second 10, 20.
    std::stable_sort(systems.begin(), systems.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

std::vector<EngineSystem*> Engine::Systems() {
    std::vector<EngineSystem*> out;
    for (auto& entry : State().systems)
        out.push_back(entry.system.get());
    return out;
}

void Engine::Frame() {
    HookWorld();
    EngineState& s = State();
    Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    double realDelta = kHeadlessFrame;
    // With a window, the delta runs from the previous frame's start to this one's, so it includes
    // the frame-rate wait. The first frame has no predecessor and uses 1/60 s.
    if (!s.headless) {
        realDelta =
            s.started ? std::chrono::duration<double>(start - s.lastFrameStart).count() : kHeadlessFrame;
        s.lastFrameStart = start;
    }
    s.started = true;
    World& world = World::Get();

    Time::BeginFrame(realDelta);
    EachSystem([](EngineSystem& sys) { sys.PollEvents(); });

    // A frame may run no fixed step or several. Starts are flushed inside the loop so that objects
    // created in one step are ready for the next.
    while (Time::TakeFixedStep()) {
        world.FlushStarts();
        world.RunFixedUpdate();
        EachSystem([](EngineSystem& sys) { sys.FixedStep(); });
        world.sequences().ResumeFixedStepWaits();
    }
    Time::EndFixedSteps();
    Clock::time_point fixedDone = Clock::now();

    world.FlushStarts();
    world.RunUpdate();
    world.sequences().ResumeFrameWaits();
    // Update and the resumed sequences may have created behaviours; this second flush handles them
    // before LateUpdate.
    world.FlushStarts();
    world.RunLateUpdate();
    EachSystem([](EngineSystem& sys) { sys.AfterLateUpdate(); });
    Clock::time_point updateDone = Clock::now();
    EachSystem([](EngineSystem& sys) { sys.Render(); });
    Clock::time_point renderDone = Clock::now();

    world.EndOfFrame();
    SceneManager::Update();
    // The scene change in between can leave destroyed objects of its own, so the end-of-frame work
    // runs again before the systems' EndFrame.
    world.EndOfFrame();
    EachSystem([](EngineSystem& sys) { sys.EndFrame(); });

    Clock::time_point end = Clock::now();
    s.lastCpu = std::chrono::duration<double>(end - start).count();
    s.lastThreadCpu = ThreadCpuSeconds() - cpuStart;
    auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    // Neighbouring spans share a timestamp, so the four add up to lastCpu. Event polling counts
    // towards the first span.
    s.phases = {seconds(start, fixedDone), seconds(fixedDone, updateDone), seconds(updateDone, renderDone),
                seconds(renderDone, end)};
#ifndef __EMSCRIPTEN__
    // The browser paces a page's frames itself.
    if (!s.headless && Time::targetFrameRate() > 0) {
        auto frame = std::chrono::duration<double>(1.0 / Time::targetFrameRate());
        // The deadline is measured from the frame's start: at 50 frames per second, a frame that
        // took 5 ms sleeps about 15 ms more. A deadline already past returns at once.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frame));
    }
#endif
}

void Engine::RunFrames(int n) {
    // Quit is checked before each frame, so the frame that requests it still finishes. Zero or
    // negative n runs nothing.
    for (int i = 0; i < n && !Application::quitRequested(); ++i)
        Frame();
}

double Engine::lastFrameCpuSeconds() {
    return State().lastCpu;
}

const Engine::FramePhases& Engine::lastFramePhases() {
    return State().phases;
}

double Engine::lastFrameThreadCpuSeconds() {
    return State().lastThreadCpu;
}

void Engine::Reset() {
    HookWorld();
    World::Get().Reset();
    SceneManager::Reset();
    Time::Reset();
    Random::Reset();
    Application::Reset();
    EachSystem([](EngineSystem& sys) { sys.Reset(); });
    // Makes the next windowed frame use 1/60 s instead of the time elapsed since the last frame
    // before the reset.
    State().started = false;
}
