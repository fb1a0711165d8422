/*
 * Registers the results sounds and measures the loaded clips. Cues that play once go through the
 * shared cue check with limits of 0.3 and 2.5 seconds, while the loops have loudness bounds and a
 * seam check.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "content/SoundChecks.h"
#include "content/sounds/ResultsSounds.h"
#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace {
using SoundChecks::Peak;

TEST(ResultsSoundsTest, EveryCueIsAudibleNeverClipsAndEndsWithoutAClick) {
    ResultsSounds::Register();
    for (const char* path :
         {ResultsSounds::kFinish, ResultsSounds::kTotal, ResultsSounds::kLevelUp, ResultsSounds::kBoxToss}) {
        // The shared checks do not print which clip they were given, so the trace adds the path to
        // their failures.
        SCOPED_TRACE(path);
        SoundChecks::ExpectCleanCue(*Resources::LoadAsset<AudioClip>(path), 0.3f, 2.5f);
    }
}

TEST(ResultsSoundsTest, TheTwoLoopsJoinWithoutASeamAndStayQuieterThanTheCues) {
    ResultsSounds::Register();
    for (const char* path : {ResultsSounds::kCounterTick, ResultsSounds::kFinishWaiting}) {
        SCOPED_TRACE(path);
        auto clip = Resources::LoadAsset<AudioClip>(path);
        const auto& data = clip->data();
        EXPECT_LE(Peak(*clip), 1.0f);
        // The lower bound rules out a silent loop, the next line limits its loudest stretch.
        EXPECT_GT(SoundSynth::ToDb(SoundSynth::Rms(data)), -45);
        EXPECT_LT(SoundSynth::ToDb(SoundSynth::LoudestRms(data)), -18);
        SoundChecks::ExpectSeamlessLoop(*clip);
    }
}

} // namespace
