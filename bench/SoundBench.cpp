// The synthesis of the game's sounds, which all happens while the game starts: a race music track (about a
// minute of notes, drums and echo) and a short struck effect. Made on one thread, as each recipe is.
#include <benchmark/benchmark.h>

#include "content/sounds/RaceMusic.h"
#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"

namespace {

void BM_RaceMusicTrack(benchmark::State& state) {
    for (auto _ : state) {
        auto track = RaceMusic::Track(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(track->data().data());
    }
}
BENCHMARK(BM_RaceMusicTrack)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A bell chord of one second with its echo, levelled: the shape of most interface cues.
void BM_StruckEffect(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<float> samples = SoundSynth::Silence(1.0f);
        for (int note : {72, 76, 79})
            SoundSynth::AddNote(samples, SoundSynth::Tone(0, 1.0f, note, SoundSynth::Wave::Bell, 0.3f, 0.3f));
        SoundSynth::Echo(samples, 0.18f, 0.3f, 3000, 0.2f);
        auto clip = SoundSynth::EffectClip("bench", samples);
        benchmark::DoNotOptimize(clip->data().data());
    }
}
BENCHMARK(BM_StruckEffect)->Unit(benchmark::kMillisecond);

} // namespace
