/*
 * Times whole engine frames of the bench scene in three set-ups: with shadows and bloom, without
 * both, and with both but no multisampling. Each benchmark calls Prepare before its loop, which
 * keeps scene building and two initial frames out of the measurement, and then Report copies the
 * last frame's statistics into the counters.
 */
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/QualitySettings.h"

namespace {
// The game's portrait screen, drawn offscreen with Mesa's software rasteriser.
void Prepare(int instances, bool effects) {
    Engine::SetHeadless(true);
    Graphics::CreateOffscreenContext(540, 960);
    Engine::Reset();
    SceneManager::RegisterScene("Bench", [instances](Scene&) { BenchScene::Build(instances); });
    SceneManager::LoadScene("Bench");
    if (!effects) QualitySettings::SetShadows(ShadowQuality::Disable);
    Engine::Frame();
    // The bloom is looked up only after a frame has run, and the pointer may be null. The cast is
    // needed because the accessor returns a pointer to const; the second frame then runs with the
    // changed setting.
    if (!effects)
        if (auto* bloom = const_cast<Bloom*>(PostProcessVolume::currentBloom())) bloom->active = false;
    Engine::Frame();
    if (const char* path = std::getenv("SOYROAD_BENCH_SCREENSHOT"); path && effects)
        Graphics::SaveScreenshot(path);
}

void Report(benchmark::State& state) {
    const FrameStats& stats = Graphics::lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["shadowDrawCalls"] = stats.shadowDrawCalls;
}

// A frame of 50 000 triangles in 2 000 instances with shadows and bloom, at 540 x 960.
void BM_FrameShadowsBloom(benchmark::State& state) {
    Prepare(2000, true);
    for (auto _ : state)
        Engine::Frame();
    Report(state);
}
// Wall-clock time is used so that work on other threads counts too.
BENCHMARK(BM_FrameShadowsBloom)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame without shadows and bloom.
void BM_FramePlain(benchmark::State& state) {
    Prepare(2000, false);
    for (auto _ : state)
        Engine::Frame();
    Report(state);
}
BENCHMARK(BM_FramePlain)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shadows and bloom without multisampling.
void BM_FrameShadowsBloomNoMsaa(benchmark::State& state) {
    Prepare(2000, true);
    QualitySettings::SetAntiAliasing(0);
    for (auto _ : state)
        Engine::Frame();
    Report(state);
}
BENCHMARK(BM_FrameShadowsBloomNoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
