#pragma once
#include <memory>

class AudioClip;

// The synthesised sounds of the results window: the finish jingle and the soft loop that follows it, the
// tick loop of the counters, the chime of the totals, the level-up fanfare and the toss of a tofu box. Each
// is made once and kept under "Sounds/...".
class ResultsSounds {
public:
    // Resource paths of the clips.
    static constexpr const char* kFinish = "Sounds/RaceFinish";
    static constexpr const char* kFinishWaiting = "Sounds/RaceFinishWaiting";
    static constexpr const char* kCounterTick = "Sounds/RewardCounter";
    static constexpr const char* kTotal = "Sounds/RewardCounterTotal";
    static constexpr const char* kLevelUp = "Sounds/LevelUp";
    static constexpr const char* kBoxToss = "Sounds/ResultsBoxToss";

    // Synthesises every clip (once per process) and registers it under its path.
    static void Register();

    // A bright brass fanfare that lands on a held major chord.
    static std::shared_ptr<AudioClip> Finish();
    // A quiet electric-piano pattern of four seconds that loops without a seam.
    static std::shared_ptr<AudioClip> FinishWaiting();
    // Four quick wooden ticks that loop while a count runs.
    static std::shared_ptr<AudioClip> CounterTick();
    // A bell chord with a sparkle on top.
    static std::shared_ptr<AudioClip> Total();
    // A fast rising arpeggio ending on a shimmering octave.
    static std::shared_ptr<AudioClip> LevelUp();
    // A short swish and the soft knock of a box landing.
    static std::shared_ptr<AudioClip> BoxToss();
};
