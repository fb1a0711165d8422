#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "content/sounds/ResultsSounds.h"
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

TEST(ResultsSoundsTest, EveryCueIsAudibleNeverClipsAndEndsWithoutAClick) {
    ResultsSounds::Register();
    for (const char* path :
         {ResultsSounds::kFinish, ResultsSounds::kTotal, ResultsSounds::kLevelUp, ResultsSounds::kBoxToss}) {
        SCOPED_TRACE(path);
        auto clip = Resources::LoadAsset<AudioClip>(path);
        EXPECT_GT(clip->length(), 0.3f);
        EXPECT_LT(clip->length(), 2.5f);
        EXPECT_GT(SoundSynth::ToDb(SoundSynth::LoudestRms(clip->data())), -24);
        EXPECT_LE(Peak(*clip), 1.0f);
        EXPECT_LT(std::fabs(clip->data().back()), 0.01f);
    }
}

TEST(ResultsSoundsTest, TheTwoLoopsJoinWithoutASeamAndStayQuieterThanTheCues) {
    ResultsSounds::Register();
    for (const char* path : {ResultsSounds::kCounterTick, ResultsSounds::kFinishWaiting}) {
        SCOPED_TRACE(path);
        auto clip = Resources::LoadAsset<AudioClip>(path);
        const auto& data = clip->data();
        EXPECT_LE(Peak(*clip), 1.0f);
        EXPECT_GT(SoundSynth::ToDb(SoundSynth::Rms(data)), -45);
        EXPECT_LT(SoundSynth::ToDb(SoundSynth::LoudestRms(data)), -18);
        // The step from the last sample to the first is no bigger than the steps inside the loop.
        float largest = 0;
        for (size_t i = 1; i < data.size(); ++i)
            largest = std::max(largest, std::fabs(data[i] - data[i - 1]));
        EXPECT_LE(std::fabs(data.front() - data.back()), largest);
    }
}

} // namespace
