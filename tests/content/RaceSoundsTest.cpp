/*
 * Registers the race effects and music, loads or fetches the clips and measures their samples.
 * Effects go through the shared cue check, while tracks are tested for length, peak, steady
 * loudness and a clean loop.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "content/SoundChecks.h"
#include "content/sounds/RaceMusic.h"
#include "content/sounds/RaceSounds.h"
#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace {
using SoundChecks::Peak;

// Covers samples from up to but not including to. The range must not be empty, since its length is
// the divisor.
double Rms(const AudioClip& clip, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += clip.data()[i] * clip.data()[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(RaceSoundsTest, EveryEffectIsShortAudibleAndNeverClips) {
    RaceSounds::Register();
    for (const char* path : {RaceSounds::kCoin, RaceSounds::kStar, RaceSounds::kThrow,
                             RaceSounds::kCounterAlarm, RaceSounds::kDelivered, RaceSounds::kMissed}) {
        SCOPED_TRACE(path);
        SoundChecks::ExpectCleanCue(*Resources::LoadAsset<AudioClip>(path), 0.2f, 1.5f);
    }
}

TEST(RaceSoundsTest, TheThreeTracksLastAboutAMinuteAndLoopWithoutASeam) {
    RaceMusic::Register();
    auto tracks = RaceMusic::Tracks();
    ASSERT_EQ(tracks.size(), 3u);
    for (const auto& track : tracks) {
        SCOPED_TRACE(track->name());
        EXPECT_GT(track->length(), 55.0f);
        EXPECT_LT(track->length(), 65.0f);
        EXPECT_LE(Peak(*track), 1.0f);
        // Multiplying before dividing makes the eight parts meet without gaps and the last end
        // exactly at n. With n = 100 they start at 0, 12, 25, 37 and so on.
        const size_t n = track->data().size();
        // Loud all the way through, the breather included.
        for (size_t part = 0; part < 8; ++part)
            EXPECT_GT(Rms(*track, n * part / 8, n * (part + 1) / 8), 0.02);
        SoundChecks::ExpectSeamlessLoop(*track);
    }
    EXPECT_NE(tracks[0]->data()[SoundSynth::kRate * 10], tracks[1]->data()[SoundSynth::kRate * 10]);
}

} // namespace
