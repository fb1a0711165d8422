#include "content/sounds/CarSounds.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"

namespace {

using Synth = SoundSynth;

constexpr float kTwoPi = 2 * Mathf::PI;
// The car's sounds are turned down by the game as it drives (volumes up to 1), so they are made loud.
constexpr float kLoopPeakDb = -3;
constexpr float kLoopLoudDb = -12;
constexpr float kHitPeakDb = -2;
constexpr float kHitLoudDb = -10;

// Low-passed noise of `seconds` that loops: rendered a little longer and folded into itself.
std::vector<float> NoiseLoop(float seconds, float lowPassHz, uint32_t seed) {
    std::vector<float> s = Synth::Silence(seconds + 0.05f);
    Synth::Noise noise(seed);
    Synth::Biquad filter;
    filter.SetLowPass(lowPassHz, 0.7f);
    for (float& x : s)
        x = filter.Process(noise.Next());
    Synth::FoldIntoLoop(s, Synth::Frames(seconds));
    return s;
}

} // namespace

std::string CarSounds::HitPath(int i) {
    return "Sounds/CarHit" + std::to_string(i);
}

std::shared_ptr<AudioClip> CarSounds::Engine() {
    std::vector<float> rumble = NoiseLoop(1, 150, 7);
    // Every partial makes whole cycles in the second, so the loop joins without a seam.
    std::vector<float> s = Synth::Silence(1);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        float firing = 0;
        // A sawtooth-like stack of harmonics over 80 Hz, the upper ones weaker.
        for (int h = 1; h <= 8; ++h)
            firing += std::sin(kTwoPi * 80.0f * static_cast<float>(h) * t) / static_cast<float>(h);
        // The cylinders do not fire quite evenly: a throb of 20 Hz and a body an octave down.
        float throb = 0.8f + 0.2f * std::sin(kTwoPi * 20.0f * t);
        float body = std::sin(kTwoPi * 40.0f * t) * 0.6f;
        s[i] = (firing * 0.5f + body) * throb + rumble[i] * 2.5f;
    }
    Synth::Normalize(s, kLoopPeakDb, kLoopLoudDb);
    return Synth::ToClip("CarEngine", std::move(s));
}

std::shared_ptr<AudioClip> CarSounds::RoadScreech() {
    const float seconds = 2;
    std::vector<float> s = Synth::Silence(seconds + 0.05f);
    Synth::Noise noise(11);
    Synth::Biquad hiss;
    hiss.SetBandPass(2500, 0.8f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        // The squeal wavers around 1.1 kHz as the rubber grabs and lets go.
        float f = 1100.0f + 90.0f * std::sin(kTwoPi * 3.0f * t) + 40.0f * std::sin(kTwoPi * 7.3f * t);
        phase += kTwoPi * f / Synth::kRate;
        float squeal = std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.15f * std::sin(3 * phase);
        s[i] = squeal * 0.7f + hiss.Process(noise.Next()) * 0.8f;
    }
    Synth::FoldIntoLoop(s, Synth::Frames(seconds));
    Synth::Normalize(s, kLoopPeakDb, kLoopLoudDb);
    return Synth::ToClip("TyreScreechRoad", std::move(s));
}

std::shared_ptr<AudioClip> CarSounds::GroundScreech() {
    const float seconds = 2;
    std::vector<float> s = NoiseLoop(seconds + 0.05f, 300, 23);
    // Stones knock now and then over the low rumble of dirt.
    Synth::Noise noise(29);
    Synth::Biquad grit;
    grit.SetBandPass(1800, 1.2f);
    float crunch = 0;
    for (float& x : s) {
        if (noise.Uniform() > 0.9995f) crunch = 1;
        crunch *= 0.9995f;
        x = x * 1.5f + grit.Process(noise.Next()) * crunch;
    }
    Synth::FoldIntoLoop(s, Synth::Frames(seconds));
    Synth::Normalize(s, kLoopPeakDb, kLoopLoudDb);
    return Synth::ToClip("TyreScreechGround", std::move(s));
}

std::shared_ptr<AudioClip> CarSounds::Hit(int variant) {
    const float weights[] = {1.0f, 0.7f, 1.3f};
    const float tones[] = {70.0f, 95.0f, 55.0f};
    const int v = std::clamp(variant, 0, 2);
    std::vector<float> s = Synth::Silence(0.4f);
    Synth::Noise noise(static_cast<uint32_t>(31 + v));
    Synth::Biquad metal;
    metal.SetBandPass(900 + 400 * static_cast<float>(v), 0.9f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        // A thump that drops in pitch, and a crunch of metal that dies away faster.
        float thump = std::sin(kTwoPi * tones[v] * t * (1.0f - 0.6f * t)) * std::exp(-t * 9.0f / weights[v]);
        s[i] = thump + metal.Process(noise.Next()) * std::exp(-t * 22.0f) * 1.5f;
    }
    Synth::FadeEdges(s, 0.001f, 0.05f);
    Synth::Normalize(s, kHitPeakDb, kHitLoudDb);
    return Synth::ToClip("CarHit" + std::to_string(v + 1), std::move(s));
}

void CarSounds::Register() {
    // Made once per process; registered again after the registry was cleared.
    static const std::vector<std::shared_ptr<AudioClip>> clips =
        Synth::MakeAll({Engine, RoadScreech, GroundScreech, [] { return Hit(0); }, [] { return Hit(1); },
                        [] { return Hit(2); }});
    Resources::RegisterAsset<AudioClip>(kEngine, clips[0]);
    Resources::RegisterAsset<AudioClip>(kRoadScreech, clips[1]);
    Resources::RegisterAsset<AudioClip>(kGroundScreech, clips[2]);
    for (int i = 0; i < 3; ++i)
        Resources::RegisterAsset<AudioClip>(HitPath(i + 1), clips[static_cast<size_t>(3 + i)]);
}
