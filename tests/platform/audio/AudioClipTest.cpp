#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"

namespace {

// A clip made from finished samples keeps them as they are, frames counted per channel.
TEST(AudioClipTest, AClipTakesOverWholeFramesOfSamples) {
    std::vector<float> samples = {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f};
    const float* storage = samples.data();
    auto clip = AudioClip::Create("stereo", std::move(samples), 2, 24000);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 24000);
    ASSERT_EQ(clip->data().size(), 6u);
    EXPECT_FLOAT_EQ(clip->data()[5], -0.3f);
    // Moved in, not copied: a minute of music is made only once.
    EXPECT_EQ(clip->data().data(), storage);
}

TEST(AudioClipTest, SamplesThatAreNoClipAreRefused) {
    struct Case {
        const char* what;
        size_t values;
        int channels, frequency;
    };
    for (const Case& c : {Case{"half a stereo frame", 3, 2, 48000}, Case{"no channels", 4, 0, 48000},
                          Case{"no frequency", 4, 1, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(AudioClip::Create("bad", std::vector<float>(c.values), c.channels, c.frequency),
                     std::invalid_argument);
    }
}

} // namespace
