#include "content/sounds/CarSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 2 * Mathf::PI;

// A small generator of its own, so the sounds come out the same whatever the game's random numbers do.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    // White noise in -1 .. 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass filter.
struct LowPass {
    float k;
    float y = 0;
    float operator()(float x) { return y += k * (x - y); }
};

std::shared_ptr<AudioClip> MakeClip(const std::string& name, std::vector<float> samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    if (peak > 0)
        for (float& s : samples)
            s *= 0.9f / peak;
    auto clip = AudioClip::Create(name, static_cast<int>(samples.size()), 1, kRate);
    clip->SetData(samples);
    return clip;
}

// Fades the first and last few milliseconds of a loop into each other, so it repeats without a click.
void CrossfadeLoop(std::vector<float>& s, int fade) {
    int n = static_cast<int>(s.size());
    for (int i = 0; i < fade; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(fade);
        float tail = s[static_cast<size_t>(n - fade + i)];
        s[static_cast<size_t>(i)] = s[static_cast<size_t>(i)] * t + tail * (1 - t);
    }
    s.resize(static_cast<size_t>(n - fade));
}

} // namespace

std::string CarSounds::HitPath(int i) {
    return "Sounds/CarHit" + std::to_string(i);
}

std::shared_ptr<AudioClip> CarSounds::Engine() {
    // The rumble under the engine, made a little longer and faded into itself to loop.
    const int fade = kRate / 20;
    std::vector<float> rumbleLoop(static_cast<size_t>(kRate + fade));
    Noise noise(7);
    LowPass rumble{0.05f};
    for (float& r : rumbleLoop)
        r = rumble(noise.Next());
    CrossfadeLoop(rumbleLoop, fade);
    // Every partial makes whole cycles in the second, so the loop joins without a seam.
    std::vector<float> s(kRate);
    for (int i = 0; i < kRate; ++i) {
        float t = static_cast<float>(i) / kRate;
        float firing = 0;
        // A sawtooth-like stack of harmonics over 80 Hz, the upper ones weaker.
        for (int h = 1; h <= 8; ++h)
            firing += std::sin(kTwoPi * 80.0f * static_cast<float>(h) * t) / static_cast<float>(h);
        // The cylinders do not fire quite evenly: a slow throb.
        float throb = 0.8f + 0.2f * std::sin(kTwoPi * 20.0f * t);
        float body = std::sin(kTwoPi * 40.0f * t) * 0.6f;
        s[static_cast<size_t>(i)] =
            (firing * 0.5f + body) * throb + rumbleLoop[static_cast<size_t>(i)] * 0.6f;
    }
    return MakeClip("CarEngine", std::move(s));
}

std::shared_ptr<AudioClip> CarSounds::RoadScreech() {
    const int n = kRate * 2 + kRate / 20;
    std::vector<float> s(static_cast<size_t>(n));
    Noise noise(11);
    LowPass hiss{0.5f};
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The squeal wavers around 1.1 kHz as the rubber grabs and lets go.
        float f = 1100.0f + 90.0f * std::sin(kTwoPi * 3.0f * t) + 40.0f * std::sin(kTwoPi * 7.3f * t);
        phase += kTwoPi * f / kRate;
        float squeal = std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.15f * std::sin(3 * phase);
        s[static_cast<size_t>(i)] = squeal * 0.7f + hiss(noise.Next()) * 0.4f;
    }
    CrossfadeLoop(s, kRate / 20);
    return MakeClip("TyreScreechRoad", std::move(s));
}

std::shared_ptr<AudioClip> CarSounds::GroundScreech() {
    const int n = kRate * 2 + kRate / 20;
    std::vector<float> s(static_cast<size_t>(n));
    Noise noise(23);
    LowPass rumble{0.08f}, grit{0.35f};
    float crunch = 0;
    for (int i = 0; i < n; ++i) {
        // Stones knock now and then over a low rumble of dirt.
        float r = noise.Next();
        if (r > 0.995f) crunch = 1;
        crunch *= 0.995f;
        s[static_cast<size_t>(i)] = rumble(noise.Next()) * 1.2f + grit(noise.Next()) * crunch;
    }
    CrossfadeLoop(s, kRate / 20);
    return MakeClip("TyreScreechGround", std::move(s));
}

std::shared_ptr<AudioClip> CarSounds::Hit(int variant) {
    const float weights[] = {1.0f, 0.7f, 1.3f};
    const float tones[] = {70.0f, 95.0f, 55.0f};
    int v = std::clamp(variant, 0, 2);
    const int n = kRate * 2 / 5;
    std::vector<float> s(static_cast<size_t>(n));
    Noise noise(static_cast<uint32_t>(31 + v));
    LowPass metal{0.3f + 0.1f * static_cast<float>(v)};
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // A thump that drops in pitch, and a crunch of metal that dies away faster.
        float thump = std::sin(kTwoPi * tones[v] * t * (1.0f - 0.6f * t)) * std::exp(-t * 9.0f / weights[v]);
        float crunchEnvelope = std::exp(-t * 22.0f);
        s[static_cast<size_t>(i)] = thump + metal(noise.Next()) * crunchEnvelope * 0.8f;
    }
    return MakeClip("CarHit" + std::to_string(v + 1), std::move(s));
}

void CarSounds::Register() {
    Resources::RegisterAsset<AudioClip>(kEngine, Engine());
    Resources::RegisterAsset<AudioClip>(kRoadScreech, RoadScreech());
    Resources::RegisterAsset<AudioClip>(kGroundScreech, GroundScreech());
    for (int i = 0; i < 3; ++i)
        Resources::RegisterAsset<AudioClip>(HitPath(i + 1), Hit(i));
}
