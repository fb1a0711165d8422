/*
 * Collects timing, drawing and race figures frame by frame and turns them into a JSON report.
 * AddFrame belongs after every engine frame, exactly once, because it reads the engine's figures
 * for the last frame. It files them under the scene and driving state noted at the end of the
 * previous call, then has FollowRace update the race's outcome and notes the state for the next
 * frame. Report takes the delivery, score and cargo figures straight from RaceManager's statics,
 * so it shows their values at the time of the call.
 */
#include "shell/RunBench.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "vehicle/CarManager.h"

namespace {
// A steady clock has no meaningful zero, so only differences between two readings count; clock
// adjustments do not disturb them.
double WallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A car that moves further than this in one frame was put back on the road.
constexpr float kRestartJump = 15;

// Takes its own copy because it sorts. A percentile is the value at index q * count, cut to a
// whole number and capped at the last: with 10 values p50 is index 5 and p99 is index 9, the
// largest. No values give zeros, which avoids dividing by zero.
nlohmann::json Summary(std::vector<double> values, bool percentiles) {
    if (values.empty())
        return percentiles ? nlohmann::json{{"mean", 0}, {"p50", 0}, {"p99", 0}, {"max", 0}}
                           : nlohmann::json{{"mean", 0}, {"max", 0}};
    double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        return values[std::min(values.size() - 1,
                               static_cast<size_t>(q * static_cast<double>(values.size())))];
    };
    if (!percentiles) return {{"mean", mean}, {"max", values.back()}};
    return {{"mean", mean}, {"p50", at(0.5)}, {"p99", at(0.99)}, {"max", values.back()}};
}
} // namespace

RunBench::RunBench(double startupSeconds) : startupSeconds(startupSeconds), wallStart(WallNow()) {
    frameScene = World::Get().activeScene().name();
}

double RunBench::PeakRssMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        // Skips the six characters of the label; the stream then passes over the padding and stops
        // at the unit. 204800 kB gives 200.
        std::istringstream fields(line.substr(6));
        double kilobytes = 0;
        fields >> kilobytes;
        return kilobytes / 1024.0;
    }
    return 0;
}

double RunBench::CurrentRssMegabytes() {
    // The second figure of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    double size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // With pages of 4096 bytes, 25600 pages come to 100 megabytes.
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void RunBench::FollowRace() {
    // A restart reloads the race scene: the new driver takes over.
    if (!race) {
        GameObject* object = GameObject::Find("RaceManager");
        race = object ? object->GetComponent<RaceManager>() : nullptr;
        // Forgets the old car's place, so that the new car's starting position is not counted as a
        // jump.
        hasCarPosition = false;
        if (!race) return;
        // The race was there for the frame just run, which began at the game time of the one before it.
        raceSeenSeconds = frameStartSeconds;
    }
    if (race->raceInterface) {
        // Once true, these stay true, so the outcome outlives the race scene and its interface.
        completed = completed || race->raceInterface->raceCompleted();
        failed = failed || race->raceInterface->raceFailed();
        paid = paid || race->raceInterface->resultsPaid();
    }
    if (RaceManager::roadGenerator)
        segmentsBuilt = std::max(segmentsBuilt, RaceManager::roadGenerator->currentRoadSegmentId);
    CarManager* car = RaceManager::carManager.get();
    if (car && car->carTransform) {
        glm::vec3 p = car->carTransform->position();
        if (hasCarPosition && glm::distance(p, lastCarPosition) > kRestartJump) ++restarts;
        lastCarPosition = p;
        hasCarPosition = true;
    }
}

void RunBench::AddFrame() {
    const FrameStats& stats = Graphics::lastFrameStats();
    const double cpuMilliseconds = Engine::lastFrameThreadCpuSeconds() * 1000.0;
    // The frame just run started at the game time of the one before it.
    if (simSeconds >= kSettlingSeconds) {
        frameMilliseconds.push_back(Engine::lastFrameCpuSeconds() * 1000.0);
        cpuFrameMilliseconds.push_back(cpuMilliseconds);
    }
    if (driving) {
        // Compared before the new value is added; the first of several equally slow frames keeps
        // its place. The offset runs from the race's first frame to the start of this one.
        if (driveCpuMilliseconds.empty() ||
            cpuMilliseconds > *std::max_element(driveCpuMilliseconds.begin(), driveCpuMilliseconds.end()))
            driveWorstAtSeconds = simSeconds - raceSeenSeconds;
        driveCpuMilliseconds.push_back(cpuMilliseconds);
    }
    drawCalls.push_back(stats.drawCalls);
    triangles.push_back(static_cast<double>(stats.triangles));
    ++frames;
    // Has to take the old time before the next line overwrites it: FollowRace uses it as the start
    // of a race first seen in this frame.
    frameStartSeconds = simSeconds;
    simSeconds = Time::timeAsDouble();
    wallSeconds = WallNow() - wallStart;

    // A load may have changed the active scene during the frame, so the name noted before the
    // frame is used. The first entry's time includes startup and this whole frame.
    auto [entry, first] = scenes.try_emplace(frameScene);
    SceneFrames& scene = entry->second;
    if (first) scene.firstFrameSeconds = startupSeconds + wallSeconds;
    scene.drawCalls.push_back(stats.drawCalls);
    scene.triangles.push_back(static_cast<double>(stats.triangles));

    FollowRace();
    frameScene = World::Get().activeScene().name();
    // A little slack for the sixtieths of a second that do not add up to exactly one.
    driving = race && !completed && !failed && simSeconds - raceSeenSeconds >= kSettlingSeconds - 1e-6;
}

std::string RunBench::Report(bool rendering) const {
    nlohmann::json run = {
        {"completed", completed},
        {"results_paid", paid},
        {"failed", failed},
        {"delivered", RaceManager::tofuDelivered},
        {"required", RaceManager::tofuRequired},
        {"score", RaceManager::totalDriftScore + RaceManager::currentDriftScoreRound},
        {"coins", RaceManager::coinsCollected},
        {"stars", RaceManager::starsCollected},
        {"cargo_health", RaceManager::cargoHealth},
        {"restarts", restarts},
        {"segments_built", segmentsBuilt},
    };
    // A speedup of 12 means 120 game seconds ran in 10 real ones; it is 0 before any frame is
    // added.
    nlohmann::json report = {
        {"frames", frames},
        {"sim_seconds", simSeconds},
        {"wall_seconds", wallSeconds},
        {"startup_seconds", startupSeconds},
        {"speedup", wallSeconds > 0 ? simSeconds / wallSeconds : 0.0},
        {"frame_ms", Summary(frameMilliseconds, true)},
        {"peak_rss_mb", PeakRssMegabytes()},
        {"run", run},
    };
    report["cpu_frame_ms"] = Summary(cpuFrameMilliseconds, true);
    report["drive"] = {
        {"frames", driveCpuMilliseconds.size()},
        {"cpu_frame_ms", Summary(driveCpuMilliseconds, true)},
        {"slowest_frame_at_seconds", driveWorstAtSeconds},
    };
    nlohmann::json byScene = nlohmann::json::object();
    for (const auto& [name, scene] : scenes) {
        nlohmann::json figures = {{"frames", scene.drawCalls.size()},
                                  {"first_frame_seconds", scene.firstFrameSeconds}};
        // Without rendering the drawing figures are left out altogether, so they cannot be
        // mistaken for measured zeros.
        if (rendering) {
            figures["draw_calls"] = Summary(scene.drawCalls, false);
            figures["triangles"] = Summary(scene.triangles, false);
        }
        byScene[name] = figures;
    }
    report["scenes"] = byScene;
    if (rendering) {
        report["draw_calls"] = Summary(drawCalls, false);
        report["triangles"] = Summary(triangles, false);
    }
    return report.dump(2);
}

// Replaces an existing file; a path that cannot be opened gives false.
bool RunBench::Write(const std::string& path, bool rendering) const {
    std::ofstream out(path);
    out << Report(rendering) << '\n';
    return static_cast<bool>(out);
}
