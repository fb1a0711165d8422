#pragma once
#include <memory>

class AudioClip;

// The race screen's own sounds: the calm loop that plays under the results window while its counters run.
// Made once and kept under "Sounds/...".
class RaceScreenSounds {
public:
    // Loop: the results window's waiting music.
    static constexpr const char* kRaceFinishWaiting = "Sounds/RaceFinishWaiting";

    // Synthesises every clip (once per process) and registers it under its path.
    static void Register();

    // Four bars of soft electric-piano chords over a round bass at 96 beats a minute, in C major like the
    // interface cues; it loops without a seam.
    static std::shared_ptr<AudioClip> RaceFinishWaiting();
};
