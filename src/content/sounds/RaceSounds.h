#pragma once
#include <memory>

class AudioClip;

// The synthesised sound effects of a run: the catch of a coin and of a star, the tofu box throw, the
// distance counter's alarm, and the jingles of a delivered and of a missed house. Each is made once and kept
// under "Sounds/...".
class RaceSounds {
public:
    // Resource paths of the clips.
    static constexpr const char* kCoin = "Sounds/Coin";
    static constexpr const char* kStar = "Sounds/Star";
    static constexpr const char* kThrow = "Sounds/TofuBoxThrow";
    static constexpr const char* kCounterAlarm = "Sounds/CounterAlarm";
    static constexpr const char* kDelivered = "Sounds/Delivered";
    static constexpr const char* kMissed = "Sounds/Missed";

    // Synthesises every clip (once per process) and registers it under its path.
    static void Register();

    // Two bright bell tones a fourth apart, a quarter of a second.
    static std::shared_ptr<AudioClip> Coin();
    // A rising sparkle of five bell tones.
    static std::shared_ptr<AudioClip> Star();
    // A soft whoosh of filtered noise that sweeps up and away.
    static std::shared_ptr<AudioClip> Throw();
    // Two short beeps, high then higher.
    static std::shared_ptr<AudioClip> CounterAlarm();
    // A cheerful major arpeggio.
    static std::shared_ptr<AudioClip> Delivered();
    // Three falling tones ending on a low buzz.
    static std::shared_ptr<AudioClip> Missed();
};
