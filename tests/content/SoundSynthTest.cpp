/*
 * Checks the synthesiser's building blocks by feeding them signals whose result can be worked out
 * by hand: pure tones, single impulses, constant levels and seeded noise. Most tests render into a
 * buffer from Silence, apply one operation and measure the samples, with times turned into
 * positions by Frames at 48000 samples a second. Noise takes a fixed seed, so the statistical
 * limits give the same verdict on each run. The last test combines the blocks into whole recipes
 * and compares clips made together with clips made singly.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"

namespace {

using Synth = SoundSynth;

// Upward zero crossings between `from` and `to` seconds, per second: the frequency of a clean tone.
float MeasuredHz(const std::vector<float>& s, float from, float to) {
    // Crossings are whole numbers, so the result moves in steps of 1 / (to - from): 20 Hz for a
    // window of 0.05 s, under 2 Hz for 0.6 s. The tolerances of the callers have to allow for
    // that.
    int first = Synth::Frames(from), last = Synth::Frames(to);
    int crossings = 0;
    for (int i = first + 1; i < last; ++i)
        if (s[static_cast<size_t>(i - 1)] < 0 && s[static_cast<size_t>(i)] >= 0) ++crossings;
    return static_cast<float>(crossings) / (to - from);
}

// The default envelope of zeros has no attack, decay or release, so the tone stands at full
// amplitude for its whole length and can be compared directly with a sine.
Synth::Note SineNote(float hz, float length, Synth::Envelope envelope = {0, 0, 0, 0}) {
    Synth::Note note;
    note.frequency = hz;
    note.length = length;
    note.amplitude = 1;
    note.envelope = envelope;
    return note;
}

} // namespace

TEST(SoundSynthTest, EnvelopesStartAndEndAtZeroAndFollowTheirShape) {
    // In the order of the fields: attack 0.01 s, decay constant 0.1 s, held level 0.25, release
    // 0.05 s. With a length of 0.5 s the release begins at 0.45 s.
    const Synth::Envelope e{0.01f, 0.1f, 0.25f, 0.05f};
    const float length = 0.5f;
    EXPECT_EQ(e.At(0, length), 0);
    EXPECT_NEAR(e.At(0.005f, length), 0.5f, 1e-4);                          // half-way up the attack
    EXPECT_NEAR(e.At(0.01f, length), 1.0f, 1e-4);                           // top of the attack
    EXPECT_NEAR(e.At(0.11f, length), 0.25f + 0.75f / std::exp(1.0f), 1e-3); // one time constant of decay
    // Half-way through the release the level is half of what it was at its start. The tolerance
    // leaves room for the small remainder of the decay at that point.
    EXPECT_NEAR(e.At(length - 0.025f, length), 0.5f * e.At(length - 0.05f, length), 2e-3);
    EXPECT_EQ(e.At(length, length), 0);
    EXPECT_EQ(e.At(-0.1f, length), 0);
    // Without a decay the level holds until the release.
    EXPECT_EQ((Synth::Envelope{0.01f, 0, 0, 0.05f}).At(0.3f, length), 1);
}

TEST(SoundSynthTest, ASineNoteIsTheToneAskedFor) {
    for (float hz : {220.0f, 1000.0f, 4186.0f}) {
        std::vector<float> s = Synth::Silence(0.5f);
        Synth::AddNote(s, SineNote(hz, 0.5f));
        float worst = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // The reference is computed in double, so that rounding of the phase over 24000
            // samples does not count against the note.
            double expected = std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / 48000);
            worst = std::max(worst, static_cast<float>(std::abs(s[i] - expected)));
        }
        EXPECT_LT(worst, 1e-3f) << hz;
    }
}

TEST(SoundSynthTest, AGlideArrivesAtItsTargetAndStaysThere) {
    std::vector<float> s = Synth::Silence(1);
    Synth::Note note = SineNote(200, 1);
    note.glideTo = 800;
    note.glideTime = 0.3f;
    Synth::AddNote(s, note);
    // From 200 to 800 Hz is two octaves in 0.3 s. At the middle of the window, 0.025 s, the pitch
    // has risen 2 * 0.025 / 0.3 = 0.167 octaves, to about 224 Hz. The tolerance of 25 Hz is a
    // little more than one crossing in so short a window.
    EXPECT_NEAR(MeasuredHz(s, 0, 0.05f), 200 * std::exp2(0.05f / 0.3f), 25);
    EXPECT_NEAR(MeasuredHz(s, 0.4f, 1.0f), 800, 4);
}

TEST(SoundSynthTest, PartialsAboveTheTopOfHearingAreLeftOut) {
    // A bell at 5 kHz would have partials at 10, 15, 21 and 27 kHz; only those below 18 kHz may sound.
    std::vector<float> high = Synth::Silence(0.2f);
    Synth::Note bell = SineNote(5000, 0.2f);
    bell.wave = Synth::Wave::Bell;
    Synth::AddNote(high, bell);
    for (float x : high)
        ASSERT_TRUE(std::isfinite(x));
    // Rebuild without the fundamental: what is left must not contain energy at the folded 27 kHz (21 kHz).
    Synth::Biquad band;
    // At 48000 samples a second a 27 kHz partial folds back to 48 - 27 = 21 kHz, where the bell's
    // own 21 kHz partial would lie as well. One narrow band therefore catches either of them.
    band.SetBandPass(21000, 8);
    double energy = 0;
    for (float x : high) {
        float y = band.Process(x);
        energy += static_cast<double>(y) * y;
    }
    EXPECT_LT(energy / static_cast<double>(high.size()), 1e-4);
}

TEST(SoundSynthTest, AWrappedNoteContinuesAtTheStartOfTheBuffer) {
    for (bool wrap : {true, false}) {
        std::vector<float> s = Synth::Silence(1);
        Synth::AddNote(
            s,
            [] {
                Synth::Note n = SineNote(1000, 0.2f);
                // Starting at 0.9 s and lasting 0.2 s, the note runs 0.1 s past the end of the
                // buffer. Wrapped, that part must sound in the first 0.1 s; otherwise it is
                // dropped.
                n.start = 0.9f;
                return n;
            }(),
            wrap);
        float head = Synth::Peak(std::vector<float>(s.begin(), s.begin() + Synth::Frames(0.1f)));
        EXPECT_EQ(head > 0.9f, wrap);
        EXPECT_GT(Synth::Peak(std::vector<float>(s.end() - Synth::Frames(0.1f), s.end())), 0.9f);

        std::vector<float> m = Synth::Silence(1);
        // Mix gets the same overhang with a constant level of 0.5, so the first and last samples
        // show directly whether it was carried round.
        Synth::Mix(m, std::vector<float>(static_cast<size_t>(Synth::Frames(0.2f)), 0.5f), 0.9f, wrap);
        EXPECT_EQ(m.front(), wrap ? 0.5f : 0.0f);
        EXPECT_EQ(m.back(), 0.5f);
    }
}

TEST(SoundSynthTest, NoiseIsTheSameForTheSameSeed) {
    Synth::Noise a(5), b(5), c(6);
    bool differs = false;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float x = a.Next();
        ASSERT_EQ(x, b.Next());
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
        // Once a difference is found, the short-circuit stops drawing from c, so it keeps step
        // with a and b only until then.
        differs = differs || x != c.Next();
        sum += x;
    }
    EXPECT_TRUE(differs);
    // For independent values within -1 and 1 the mean of 10000 has a standard deviation of at most
    // 0.01, so this limit lies three deviations out.
    EXPECT_LT(std::abs(sum / 10000), 0.03);
}

TEST(SoundSynthTest, BandPassKeepsItsCentreAndDropsTheRest) {
    struct Case {
        float hz;
        float minGain;
        float maxGain;
    };
    for (Case c : {Case{1000, 0.95f, 1.05f}, Case{100, 0, 0.15f}, Case{10000, 0, 0.15f}}) {
        Synth::Biquad band;
        band.SetBandPass(1000, 2);
        std::vector<float> s = Synth::Silence(0.5f);
        Synth::AddNote(s, SineNote(c.hz, 0.5f));
        std::vector<float> out;
        for (float x : s)
            out.push_back(band.Process(x));
        // The first 12000 samples, a quarter of a second, are skipped so that the filter's
        // settling does not count. The input has amplitude 1, so the remaining peak is the gain
        // itself.
        float gain = Synth::Peak(std::vector<float>(out.begin() + 12000, out.end()));
        EXPECT_GE(gain, c.minGain) << c.hz;
        EXPECT_LE(gain, c.maxGain) << c.hz;
    }
}

TEST(SoundSynthTest, EchoRepeatsAfterItsDelayEachTimeQuieter) {
    std::vector<float> s = Synth::Silence(1);
    s[0] = 1;
    // The last level sets the first repeat, 0.5, and the feedback of 0.5 scales the next one to
    // 0.25. A single impulse makes each repeat readable at multiples of the delay, 4800 samples.
    Synth::Echo(s, 0.1f, 0.5f, 20000, 0.5f);
    const size_t d = static_cast<size_t>(Synth::Frames(0.1f));
    EXPECT_EQ(s[0], 1);
    float first = 0, second = 0;
    for (size_t i = d - 2; i < d + 8; ++i)
        first = std::max(first, s[i]);
    for (size_t i = 2 * d - 2; i < 2 * d + 16; ++i)
        second += s[i]; // the damping spreads the repeat a little; its sum is what is kept
    EXPECT_NEAR(first, 0.5f, 1e-3);
    EXPECT_NEAR(second, 0.25f, 0.02f);
    EXPECT_EQ(s[d / 2], 0);
}

TEST(SoundSynthTest, ALoopedEchoCarriesItsRepeatsOverTheSeam) {
    std::vector<float> s = Synth::Silence(1);
    // The impulse at 0.95 s repeats at 1.05 s, which in a loop of one second falls 0.05 s after
    // the start.
    s[static_cast<size_t>(Synth::Frames(0.95f))] = 1;
    Synth::Echo(s, 0.1f, 0.3f, 20000, 0.5f, true);
    float head = Synth::Peak(std::vector<float>(s.begin(), s.begin() + Synth::Frames(0.1f)));
    EXPECT_NEAR(head, 0.5f, 0.01f);
}

TEST(SoundSynthTest, FoldingNoiseIntoALoopLeavesNoSeam) {
    Synth::Noise noise(3);
    Synth::Biquad low;
    low.SetLowPass(300, 0.7f);
    std::vector<float> s(static_cast<size_t>(Synth::Frames(2.5f)));
    // Low-passed noise moves in small steps, so a bad join stands out clearly against the typical
    // step.
    for (float& x : s)
        x = low.Process(noise.Next());
    std::vector<float> cut(s.begin(), s.begin() + Synth::Frames(2));
    // Renders half a second more than the loop keeps: the fold uses that surplus at the start and
    // shortens the buffer to two seconds.
    Synth::FoldIntoLoop(s, Synth::Frames(2));
    ASSERT_EQ(s.size(), cut.size());
    double steps = 0;
    for (size_t i = 1; i < s.size(); ++i)
        steps += std::abs(s[i] - s[i - 1]);
    float typical = static_cast<float>(steps / static_cast<double>(s.size()));
    EXPECT_LT(std::abs(s.front() - s.back()), 4 * typical);
    // Merely cutting would leave a jump far larger than a step.
    EXPECT_GT(std::abs(cut.front() - cut.back()), 4 * typical);
    // Past the fold the loop is the rendering itself.
    EXPECT_EQ(s[s.size() - 10], cut[cut.size() - 10]);
}

TEST(SoundSynthTest, NormalizeHoldsBothThePeakAndTheLoudness) {
    struct Case {
        float seconds; // of a full-scale 1 kHz tone
        float peakDb;
        float loudDb;
        bool peakBound;
    };
    // A steady sine has an RMS 3 dB under its peak, so at a peak of -6 dB it reaches about -9 dB.
    // That is over a limit of -16, where loudness decides, but under a limit of 0, where the peak
    // does. The 5 ms tone fills so little of the loudness window that its peak decides even at
    // -16.
    for (Case c : {Case{0.005f, -6, -16, true}, Case{1, -6, -16, false}, Case{1, -6, 0, true}}) {
        std::vector<float> s = Synth::Silence(1);
        Synth::AddNote(s, SineNote(1000, c.seconds));
        Synth::Normalize(s, c.peakDb, c.loudDb);
        float peak = Synth::ToDb(Synth::Peak(s));
        float loud = Synth::ToDb(Synth::LoudestRms(s));
        EXPECT_LE(peak, c.peakDb + 0.01f);
        EXPECT_LE(loud, c.loudDb + 0.01f);
        EXPECT_NEAR(c.peakBound ? peak : loud, c.peakBound ? c.peakDb : c.loudDb, 0.01f) << c.seconds;
    }
    std::vector<float> silence = Synth::Silence(0.1f);
    Synth::Normalize(silence, -6, -16);
    EXPECT_EQ(Synth::Peak(silence), 0);
}

TEST(SoundSynthTest, FadedEdgesAndTheClipHoldTheSamples) {
    std::vector<float> s(4800, 1.0f);
    // The fades take 480 samples at the start and 960 at the end, so their midpoints lie 240
    // samples in and 480 from the last sample, both at half level.
    Synth::FadeEdges(s, 0.01f, 0.02f);
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    EXPECT_NEAR(s[240], 0.5f, 1e-3);
    EXPECT_NEAR(s[4799 - 480], 0.5f, 1e-3);
    EXPECT_EQ(s[2400], 1);
    auto clip = Synth::ToClip("flat", s);
    EXPECT_EQ(clip->samples(), 4800);
    EXPECT_EQ(clip->data(), s);
    EXPECT_NEAR(Synth::FromDb(Synth::ToDb(0.3f)), 0.3f, 1e-6);
}

TEST(SoundSynthTest, ClipsMadeSideBySideAreTheClipsMadeOneAfterAnother) {
    // Notes of every tone colour, a noise sweep and an echo: everything a recipe may draw on.
    auto recipe = [](int k) {
        // Captures k by value, because the recipe runs after the call that made it has returned.
        return [k] {
            std::vector<float> s = Synth::Silence(0.5f);
            // Runs through the wave values up to Bass, so a wave added after it would not be
            // covered until this bound is moved.
            for (int w = 0; w <= static_cast<int>(Synth::Wave::Bass); ++w) {
                Synth::Note note = SineNote(Synth::Hz(48 + 5 * k + w), 0.3f, {0.01f, 0.1f, 0.2f, 0.05f});
                note.wave = static_cast<Synth::Wave>(w);
                note.start = 0.02f * static_cast<float>(w);
                note.vibratoHz = 5;
                note.vibratoDepth = 0.2f;
                Synth::AddNote(s, note, true);
            }
            Synth::AddNoiseSweep(s, 0.1f, 0.2f, 500, 4000, 2, 0.3f, {}, static_cast<std::uint32_t>(k + 1));
            Synth::Echo(s, 0.07f, 0.4f, 2000, 0.3f, true);
            return Synth::ToClip("clip" + std::to_string(k), s);
        };
    };
    std::vector<Synth::Recipe> recipes;
    for (int k = 0; k < 12; ++k)
        recipes.push_back(recipe(k));
    std::vector<std::shared_ptr<AudioClip>> clips = Synth::MakeAll(recipes);
    ASSERT_EQ(clips.size(), recipes.size());
    for (int k = 0; k < 12; ++k) {
        auto alone = recipe(k)();
        EXPECT_EQ(clips[static_cast<size_t>(k)]->name(), alone->name());
        // Compares the samples exactly, without a tolerance: a recipe that shared a noise
        // generator or filter state with another would show up here. The clips must also come back
        // in the order of their recipes.
        EXPECT_EQ(clips[static_cast<size_t>(k)]->data(), alone->data()) << k;
    }

    std::vector<Synth::Recipe> failing = {
        recipe(0), []() -> std::shared_ptr<AudioClip> { throw std::runtime_error("no such sound"); }};
    // An exception thrown inside one recipe has to reach the caller of MakeAll, even though
    // another recipe in the list succeeds.
    EXPECT_THROW(Synth::MakeAll(failing), std::runtime_error);
    EXPECT_TRUE(Synth::MakeAll({}).empty());
}
