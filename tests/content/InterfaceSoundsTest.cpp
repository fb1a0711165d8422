#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sounds/InterfaceSounds.h"
#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/math/Random.h"

namespace {

std::vector<float> Samples(const std::string& path) {
    return Resources::LoadAsset<AudioClip>(path)->data();
}

float Db(float amplitude) {
    return SoundSynth::ToDb(amplitude);
}

// The root mean square of the steps from one sample to the next.
float StepRms(const std::vector<float>& s) {
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i)
        sum += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - 1)));
}

// The root mean square of what lies above 16 kHz.
float HighRms(const std::vector<float>& s) {
    SoundSynth::Biquad a, b;
    a.SetHighPass(16000, 0.7f);
    b.SetHighPass(16000, 0.7f);
    std::vector<float> high;
    for (float x : s)
        high.push_back(b.Process(a.Process(x)));
    return SoundSynth::Rms(high);
}

class InterfaceSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { InterfaceSounds::Register(); }
};

} // namespace

TEST_F(InterfaceSoundsTest, EverySoundIsAMonoClipAtTheMixersRate) {
    std::vector<std::string> all = InterfaceSounds::CuePaths();
    all.insert(all.end(), InterfaceSounds::LoopPaths().begin(), InterfaceSounds::LoopPaths().end());
    EXPECT_EQ(all.size(), 17u);
    for (const std::string& path : all) {
        auto clip = Resources::LoadAsset<AudioClip>(path);
        EXPECT_EQ(clip->channels(), 1) << path;
        EXPECT_EQ(clip->frequency(), 48000) << path;
        EXPECT_EQ(path, "Sounds/" + clip->name());
        for (float x : clip->data())
            ASSERT_TRUE(std::isfinite(x)) << path;
    }
}

TEST_F(InterfaceSoundsTest, CuesAreShortAndStartAndEndInSilenceWithoutAClick) {
    for (const std::string& path : InterfaceSounds::CuePaths()) {
        std::vector<float> s = Samples(path);
        float length = static_cast<float>(s.size()) / 48000;
        EXPECT_GT(length, 0.05f) << path;
        EXPECT_LE(length, 1.6f) << path;
        float peak = SoundSynth::Peak(s);
        EXPECT_EQ(s.front(), 0) << path;
        EXPECT_EQ(s.back(), 0) << path;
        // The first and last millisecond rise from and fall to silence.
        for (int i = 0; i < 48; ++i) {
            float fade = 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / 48);
            EXPECT_LE(std::abs(s[static_cast<size_t>(i)]), fade * peak + 1e-6f) << path << " at " << i;
            EXPECT_LE(std::abs(s[s.size() - 1 - static_cast<size_t>(i)]), peak * 0.05f)
                << path << " at end - " << i;
        }
        // Nowhere does the wave jump: every note eases in. A jump would spread over the whole spectrum; what
        // lies above 16 kHz stays far under the sound itself.
        EXPECT_LT(Db(HighRms(s)), Db(SoundSynth::Rms(s)) - 40) << path;
    }
}

TEST_F(InterfaceSoundsTest, CueLevelsAreBalancedAroundMinusSixDecibelsPeak) {
    for (const std::string& path : InterfaceSounds::CuePaths()) {
        std::vector<float> s = Samples(path);
        float peak = Db(SoundSynth::Peak(s));
        float loud = Db(SoundSynth::LoudestRms(s));
        EXPECT_LE(peak, -5.99f) << path;
        EXPECT_GE(peak, -9.0f) << path;
        // The loudest tenth of a second of every cue lies within a few decibels of the others'.
        EXPECT_LE(loud, -15.99f) << path;
        EXPECT_GE(loud, -24.0f) << path;
        // No offset that would thump when the cue starts and stops.
        double mean = 0;
        for (float x : s)
            mean += x;
        EXPECT_LT(std::abs(mean / static_cast<double>(s.size())), 1e-3) << path;
    }
}

TEST_F(InterfaceSoundsTest, LoopsRepeatWithoutASeamAndSitUnderTheCues) {
    for (const std::string& path : InterfaceSounds::LoopPaths()) {
        std::vector<float> s = Samples(path);
        EXPECT_GE(s.size(), 48000u * 4) << path;
        // Across the seam the wave moves no more than it does anywhere from one sample to the next.
        float seam = std::abs(s.front() - s.back());
        EXPECT_LT(seam, 4 * StepRms(s)) << path;
        EXPECT_LE(Db(SoundSynth::Peak(s)), -5.99f) << path;
        EXPECT_LE(Db(SoundSynth::LoudestRms(s)), -16.99f) << path;
    }
    // The room ambience is quieter than the music.
    EXPECT_LT(SoundSynth::LoudestRms(Samples(InterfaceSounds::kOfficeAmbience)),
              SoundSynth::LoudestRms(Samples(InterfaceSounds::kOfficeMusic)) / 2);
}

TEST_F(InterfaceSoundsTest, TheCuesAreDifferentSounds) {
    const std::vector<std::string>& cues = InterfaceSounds::CuePaths();
    for (size_t a = 0; a < cues.size(); ++a)
        for (size_t b = a + 1; b < cues.size(); ++b)
            EXPECT_NE(Samples(cues[a]), Samples(cues[b])) << cues[a] << " and " << cues[b];
}

TEST(InterfaceSoundsRegistrationTest, MakingTheSoundsLeavesTheGamesRandomNumbersAlone) {
    Random::InitState(7);
    float expected = Random::value();
    Random::InitState(7);
    InterfaceSounds::Register();
    EXPECT_EQ(Random::value(), expected);
    EXPECT_NO_THROW(Resources::LoadAsset<AudioClip>(InterfaceSounds::kLevelUp));
}
