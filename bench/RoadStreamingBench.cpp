// Frames of a delivery run while the road streams: the road showcase drives a stand-in car down a two-way
// grass road (and a four-way winter road) at 22 m/s, so every frame lays a road step with its ground,
// flattening, furniture and trees, and now and then ends a segment (meshes, colliders, tree placement) or
// recycles the oldest one. Headless: the figures are the game's CPU work without the drawing.
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "content/tools/RoadShowcase.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "terrain/TerrainGenerator.h"

namespace {

void StreamingFrames(benchmark::State& state, const char* scene) {
    Engine::SetHeadless(true);
    Engine::Reset();
    Random::InitState(7);
    RaceManager::ResetStatics();
    RoadGenerator::ResetStatics();
    TerrainGenerator::ResetStatics();
    RoadShowcase::Register();
    SceneManager::LoadScene(scene);
    // The start of the run: the initial track is built before the car moves far.
    Engine::RunFrames(900);

    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::Frame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
    }
    state.counters["worst_frame_ms"] = worst * 1000;
    Engine::Reset();
}

void BM_RoadStreamingFrameTwoWayGrass(benchmark::State& state) {
    StreamingFrames(state, "RoadShowcase");
}
void BM_RoadStreamingFrameFourWayWinter(benchmark::State& state) {
    StreamingFrames(state, "RoadShowcaseWinter");
}

} // namespace

BENCHMARK(BM_RoadStreamingFrameTwoWayGrass)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadStreamingFrameFourWayWinter)->Iterations(3000)->Unit(benchmark::kMillisecond);
