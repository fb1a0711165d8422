#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "content/sounds/RaceMusic.h"
#include "content/sounds/RaceSounds.h"
#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace {

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.data())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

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
        auto clip = Resources::LoadAsset<AudioClip>(path);
        EXPECT_GT(clip->length(), 0.2f);
        EXPECT_LT(clip->length(), 1.5f);
        EXPECT_GT(SoundSynth::ToDb(SoundSynth::LoudestRms(clip->data())), -24);
        EXPECT_LE(Peak(*clip), 1.0f);
        // It ends faded out, without a click.
        EXPECT_LT(std::fabs(clip->data().back()), 0.01f);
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
        const size_t n = track->data().size();
        // Loud all the way through, the breather included.
        for (size_t part = 0; part < 8; ++part)
            EXPECT_GT(Rms(*track, n * part / 8, n * (part + 1) / 8), 0.02);
        // The step from the last sample to the first is no bigger than steps inside the track.
        float seam = std::fabs(track->data().front() - track->data().back());
        float largest = 0;
        for (size_t i = 1; i < n; ++i)
            largest = std::max(largest, std::fabs(track->data()[i] - track->data()[i - 1]));
        EXPECT_LE(seam, largest);
    }
    EXPECT_NE(tracks[0]->data()[SoundSynth::kRate * 10], tracks[1]->data()[SoundSynth::kRate * 10]);
}

} // namespace
