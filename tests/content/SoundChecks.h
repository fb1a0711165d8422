#pragma once
// Checks shared by the tests of the synthesised sounds.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"

namespace SoundChecks {

// The largest sample, either way from silence.
inline float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.data())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// A cue that plays once: between `shortest` and `longest` seconds, audible, never clipping, and ending faded
// out, without a click.
inline void ExpectCleanCue(const AudioClip& clip, float shortest, float longest) {
    EXPECT_GT(clip.length(), shortest);
    EXPECT_LT(clip.length(), longest);
    EXPECT_GT(SoundSynth::ToDb(SoundSynth::LoudestRms(clip.data())), -24);
    EXPECT_LE(Peak(clip), 1.0f);
    EXPECT_LT(std::fabs(clip.data().back()), 0.01f);
}

// A loop joins without a seam: the step from its last sample to its first is no bigger than the steps inside.
inline void ExpectSeamlessLoop(const AudioClip& clip) {
    const auto& data = clip.data();
    float largest = 0;
    for (size_t i = 1; i < data.size(); ++i)
        largest = std::max(largest, std::fabs(data[i] - data[i - 1]));
    EXPECT_LE(std::fabs(data.front() - data.back()), largest);
}

} // namespace SoundChecks
