/*
 * Plays generated clips through AudioSource and checks the position, the playing state and the
 * peak of the mixed output. Without an audio device the mixer runs on the frame loop, so one
 * Engine::Frame() moves sound on by 1/60 s and the results can be predicted exactly. Sources have
 * their own volume, pitch and mute, while AudioListener holds a volume and a pause that act on the
 * whole output. The last test leaves the engine's sources aside and feeds an AudioMixer by hand.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// A 440 Hz tone of the given length at 48 kHz, mono.
std::shared_ptr<AudioClip> Tone(float seconds) {
    int frames = static_cast<int>(seconds * 48000);
    auto clip = AudioClip::Create("tone", frames, 1, 48000);
    std::vector<float> samples(static_cast<size_t>(frames));
    // The step per sample is 2 * pi * 440 / 48000, about 0.0576 radians. With the factor 0.5 the
    // tone peaks at 0.5, the level the mixer test starts from.
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = 0.5f * std::sin(static_cast<float>(i) * 0.0576f);
    clip->SetData(samples);
    return clip;
}

class AudioSourceTest : public EngineTest {
protected:
    // The source wakes without a clip, and play-on-awake is cleared before the clip is set, so
    // sound starts only when a test calls Play().
    AudioSource& Source(std::shared_ptr<AudioClip> clip) {
        auto& source = GameObject::Create("source").AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(std::move(clip));
        return source;
    }
    // Frames of 1/60 s until the source stops, at most limit.
    static int FramesUntilStopped(const AudioSource& source, int limit = 1000) {
        // A source that never stops returns the limit, so the caller's comparison fails instead of
        // the test hanging.
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            Engine::Frame();
            ++frames;
        }
        return frames;
    }
};
} // namespace

TEST_F(AudioSourceTest, APitchOfTwoEndsTheClipInHalfItsLength) {
    struct Case {
        float pitch;
        int frames;
    };
    // Expected frames are 60 / pitch for a clip of one second: 60 / 2 = 30 and 60 / 0.5 = 120.
    for (Case c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}}) {
        AudioSource& source = Source(Tone(1));
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_EQ(FramesUntilStopped(source), c.frames) << "pitch " << c.pitch;
        EXPECT_EQ(source.time(), 0); // a clip that ended rewinds
    }
}

TEST_F(AudioSourceTest, TheMixerFollowsMuteVolumeAndTheGlobalPause) {
    AudioSource& source = Source(Tone(10));
    source.SetLoop(true);
    source.Play();
    Engine::Frame();
    // One frame covers 800 samples of the clip, more than seven waves of the tone, so the peak of
    // any single frame comes close to the full 0.5.
    EXPECT_NEAR(Audio::lastOutputPeak(), 0.5f, 0.01f);
    EXPECT_FALSE(Audio::hasDevice()); // headless: the mixer runs on the frame loop

    source.SetVolume(0.5f);
    Engine::Frame();
    EXPECT_NEAR(Audio::lastOutputPeak(), 0.25f, 0.01f);

    source.SetMute(true);
    float before = source.time();
    Engine::Frame();
    EXPECT_EQ(Audio::lastOutputPeak(), 0);
    EXPECT_GT(source.time(), before); // muted sources go on playing, unheard
    source.SetMute(false);

    AudioListener::SetPause(true);
    before = source.time();
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(Audio::lastOutputPeak(), 0);
    EXPECT_EQ(source.time(), before); // the global pause holds every sound where it is
    AudioListener::SetPause(false);

    // The listener's volume multiplies the source's own, which is still 0.5. Back at 1, the peak
    // is 0.5 * 0.5 = 0.25, hence the bound of 0.2.
    AudioListener::SetVolume(0);
    Engine::Frame();
    EXPECT_EQ(Audio::lastOutputPeak(), 0);
    AudioListener::SetVolume(1);
    Engine::Frame();
    EXPECT_GT(Audio::lastOutputPeak(), 0.2f);
}

TEST_F(AudioSourceTest, ACueStartedInAFrameIsHeardFromItsFirstSample) {
    // A click: 10 ms of sound, then silence. Started in a frame, the mix at that frame's end begins with it.
    auto clip = AudioClip::Create("click", 48000, 1, 48000);
    std::vector<float> samples(48000, 0.0f);
    std::fill(samples.begin(), samples.begin() + 480, 0.5f);
    clip->SetData(samples);
    AudioSource& source = Source(clip);
    Engine::Frame();
    source.Play();
    Engine::Frame();
    // The click fills 480 samples and a frame takes 800, so a mix that began one frame late would
    // find only silence.
    EXPECT_NEAR(Audio::lastOutputPeak(), 0.5f, 0.01f);
    EXPECT_NEAR(source.time(), 1.0f / 60, 1e-3); // the source's own clock runs on as before
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopRewinds) {
    AudioSource& source = Source(Tone(2));
    source.Play();
    for (int i = 0; i < 30; ++i)
        Engine::Frame();
    source.Pause();
    float held = source.time();
    // 30 frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(held, 0.5f, 1e-3);
    EXPECT_FALSE(source.isPlaying());
    for (int i = 0; i < 30; ++i)
        Engine::Frame();
    EXPECT_EQ(source.time(), held);
    EXPECT_EQ(Audio::lastOutputPeak(), 0);
    source.UnPause();
    Engine::Frame();
    // Playing goes on from the held position, 0.5 + 1/60, and not from the start.
    EXPECT_NEAR(source.time(), held + 1.0f / 60, 1e-3);
    source.Stop();
    EXPECT_EQ(source.time(), 0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, APositionSetBeforePlayIsWhereItStartsAndPlayWhilePlayingRestarts) {
    AudioSource& source = Source(Tone(3));
    source.SetTime(1);
    source.Play();
    Engine::Frame();
    EXPECT_NEAR(source.time(), 1 + 1.0f / 60, 1e-3);
    // The second Play() goes to 0, not back to the position of 1 that was set before the first.
    source.Play();
    EXPECT_EQ(source.time(), 0);
    source.SetTime(99); // beyond the end: held at the end
    EXPECT_NEAR(source.time(), 3, 1e-3);
}

// Values out of range are clamped to the nearest limit, not refused: volume to 0 or 1, pitch to at
// most 3, and the listener's volume to at most 1.
TEST_F(AudioSourceTest, VolumeAndPitchStayInTheirRanges) {
    AudioSource& source = Source(Tone(1));
    source.SetVolume(1.7f);
    EXPECT_EQ(source.volume(), 1);
    source.SetVolume(-1);
    EXPECT_EQ(source.volume(), 0);
    source.SetPitch(10);
    EXPECT_EQ(source.pitch(), 3);
    AudioListener::SetVolume(4);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
    GameObject& object = GameObject::Create("music");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Tone(1));
    EXPECT_FALSE(source.isPlaying()); // no clip yet when it woke up
    // Switching the object off and on enables the source again, this time with a clip, so
    // play-on-awake takes effect without a call to Play().
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheDeviceSideMixerResamplesAClipOfAnotherRate) {
    // A 24 kHz clip at pitch 1 lasts twice as many output frames as it has samples.
    auto clip = AudioClip::Create("ramp", 100, 1, 24000);
    clip->SetData(std::vector<float>(100, 0.25f));
    AudioMixer mixer;
    // The snapshot is filled between BeginPublish() and Publish(); Render() then mixes what was
    // published.
    AudioMixer::Snapshot& s = mixer.BeginPublish();
    AudioMixer::Voice v;
    v.id = 1;
    v.buffer = clip->buffer();
    v.frequency = 24000;
    v.frames = 100;
    s.voices.push_back(v);
    mixer.Publish();
    std::vector<float> out(2 * 400);
    mixer.Render(out.data(), 400);
    // The output is interleaved stereo, so frame 199 sits at indices 398 and 399. 100 samples at
    // half the output rate fill frames 0 to 199; frame 200, at the edge, is left unchecked, and
    // 201 must be silent. The mono clip reaches both channels at its full level.
    EXPECT_FLOAT_EQ(out[2 * 199], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 199 + 1], 0.25f);
    EXPECT_EQ(out[2 * 201], 0.0f);
}
