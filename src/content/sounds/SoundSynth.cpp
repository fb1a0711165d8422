/*
 * Turns note descriptions and noise into mono sample buffers and finished audio clips. A recipe
 * starts with a silent buffer, mixes sounds into it by addition, then shapes the whole: low cut,
 * edge fades, level. One-shots get these last steps from EffectClip, while loops use the wrapping
 * forms of the mixing calls and skip the fades. MakeAll runs several recipes on worker threads;
 * the code here shares only a read-only sine table between them, and the buffers belong to the
 * callers.
 */
#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <numbers>
#include <thread>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Partials above this are left out: they would fold back as whistles below the top of hearing.
constexpr float kHighestPartial = 18000;

// One partial of an additive tone: frequency ratio, level, and how much faster than the note it fades
// (per second).
struct Partial {
    float ratio;
    float level;
    float fade;
};

// Only the first `count` entries are used. Eight is also the size of the running state in AddNote,
// so both arrays must grow together.
struct PartialSet {
    std::array<Partial, 8> partials;
    int count;
};

// The first partial is the fundamental with ratio 1 for each wave, and the ratios rise from there.
// AddNote relies on both: it keeps entry 0 whatever its pitch and drops partials from the top end
// only.
PartialSet PartialsOf(SoundSynth::Wave wave) {
    using W = SoundSynth::Wave;
    switch (wave) {
    case W::Bell:
        // The upper partials fade faster than the note, so the strike is bright and the ring pure:
        // at a fade of 14 the top one is down to a quarter after 0.1 s.
        return {{{{1, 1, 0}, {2, 0.5f, 3}, {3, 0.25f, 6}, {4.2f, 0.12f, 10}, {5.4f, 0.07f, 14}}}, 5};
    case W::Marimba:
        return {{{{1, 1, 0}, {4, 0.3f, 40}, {9.9f, 0.06f, 80}}}, 3};
    case W::Flute:
        return {{{{1, 1, 0}, {2, 0.12f, 0}, {3, 0.04f, 0}}}, 3};
    case W::Bass:
        return {{{{1, 1, 0}, {2, 0.25f, 0}, {3, 0.08f, 0}}}, 3};
    case W::Brass:
        // Levels are worked out per sample from the note's brightness.
        return {{{{1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}},
                8};
    case W::EPiano:
        // The modulated carrier and its tine.
        return {{{{1, 1, 0}, {7, 0.06f, 30}}}, 2};
    // The levels fall with the square of the harmonic and alternate in sign: 0.8106 / 9 = 0.0901
    // for the third, 0.8106 / 25 = 0.0324 for the fifth.
    case W::Triangle:
        // The odd harmonics of a triangle, built up to the top of hearing only, so none folds back.
        return {{{{1, 0.8106f, 0}, {3, -0.0901f, 0}, {5, 0.0324f, 0}, {7, -0.0165f, 0}, {9, 0.0100f, 0}}}, 5};
    case W::Sine:
        break;
    }
    return {{{{1, 1, 0}}}, 1};
}

// Sine by table look-up with linear interpolation: within a millionth of std::sin, several times faster,
// which matters when every sound of the game is made at start-up.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values_[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // The sine of `turns` whole turns (one turn is 2 pi), for 0 <= turns < 1.
    float Turns(double turns) const {
        double x = turns * kSize;
        // For turns just below 1 this is 4095, and the look-up of i + 1 then reads the extra entry
        // at the end of the table. At turns = 1 or more it would run past that entry, so callers
        // must wrap their phase first.
        int i = static_cast<int>(x);
        float f = static_cast<float>(x - i);
        float a = values_[static_cast<size_t>(i)];
        return a + f * (values_[static_cast<size_t>(i + 1)] - a);
    }

private:
    std::array<float, kSize + 1> values_{};
};

// The table is built on the first call; the language makes that safe when several threads call at
// once.
const SineTable& Sin() {
    static const SineTable table;
    return table;
}

// A one-pole low-pass filter.
class OnePole {
public:
    // The factor is the share of the remaining distance to the input that the output covers in one
    // frame, so a higher cutoff follows faster.
    explicit OnePole(float hz) : k_(1 - std::exp(-static_cast<float>(kTwoPi) * hz / SoundSynth::kRate)) {}
    float Process(float x) { return y_ += k_ * (x - y_); }

private:
    float k_;
    float y_ = 0;
};

} // namespace

// Gives the level at any time directly, for AddNoiseSweep; AddNote steps through the same shape
// frame by frame, so a change to one belongs in the other too.
float SoundSynth::Envelope::At(float t, float length) const {
    if (t < 0 || t >= length) return 0;
    constexpr float pi = std::numbers::pi_v<float>;
    float level = 1;
    if (attack > 0 && t < attack) level = 0.5f - 0.5f * std::cos(pi * t / attack);
    // The decay is counted from the end of the attack. With sustain 0.3 and decay 0.9 the level
    // 0.9 s later is 0.3 + 0.7 * 0.37 = 0.56. A decay of 0 means none, and the sustain is then
    // ignored.
    if (decay > 0) level *= sustain + (1 - sustain) * std::exp(-std::max(0.0f, t - attack) / decay);
    float releaseStart = length - release;
    if (release > 0 && t > releaseStart) level *= 0.5f + 0.5f * std::cos(pi * (t - releaseStart) / release);
    return level;
}

// A xorshift generator, so the same seed gives the same noise. A state of zero would stay zero for
// ever and yield a constant -1.
float SoundSynth::Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 maps them to -1 up
    // to just below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Dividing by a0 here saves Process the division. The filter's history is left alone, so it can be
// re-tuned while it runs.
void SoundSynth::Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

// Passes a constant signal at gain 1. In all three designs q must be above 0 and hz below half the
// sample rate.
void SoundSynth::Biquad::SetLowPass(float hz, float q) {
    float w = static_cast<float>(kTwoPi) * hz / kRate;
    float alpha = std::sin(w) / (2 * q);
    float c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void SoundSynth::Biquad::SetHighPass(float hz, float q) {
    float w = static_cast<float>(kTwoPi) * hz / kRate;
    float alpha = std::sin(w) / (2 * q);
    float c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain is 1 at the centre and falls to 0 at both ends of the spectrum; a higher q narrows the
// band.
void SoundSynth::Biquad::SetBandPass(float hz, float q) {
    float w = static_cast<float>(kTwoPi) * hz / kRate;
    float alpha = std::sin(w) / (2 * q);
    float c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float SoundSynth::Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be moved before the newer ones overwrite them.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

int SoundSynth::Frames(float seconds) {
    // Rounds to the nearest frame, so a time such as 0.06 * 3 that falls a hair short as a float
    // does not lose a frame.
    return static_cast<int>(std::lround(static_cast<double>(seconds) * kRate));
}

float SoundSynth::Hz(int note) {
    // Note 69 is 440 Hz and 12 steps are an octave: 57 gives 220 Hz, 81 gives 880 Hz.
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

std::vector<float> SoundSynth::Silence(float seconds) {
    // A negative length gives an empty buffer, which AddNote and Mix leave as it is.
    return std::vector<float>(static_cast<size_t>(std::max(0, Frames(seconds))), 0.0f);
}

// Adds the note to what the buffer already holds, using phases and factors that advance by one
// step per frame instead of a fresh exponential or sine call. The start must not be negative.
// Without wrapping the note is cut at the end of the buffer; with it the rest goes on from the
// start.
void SoundSynth::AddNote(std::vector<float>& out, const Note& note, bool wrap) {
    if (out.empty()) return;
    const int size = static_cast<int>(out.size());
    int first = Frames(note.start);
    int frames = Frames(note.length);
    if (wrap) {
        first %= size;
        // At most one lap, so the index below passes the end once at most and a single subtraction
        // brings it back.
        frames = std::min(frames, size);
    } else {
        frames = std::min(frames, size - first);
    }
    if (frames <= 0) return;

    // Only the partials that stay below the top of hearing over the whole note.
    const float highest = std::max(note.frequency, note.glideTo) * std::exp2(note.vibratoDepth / 12);
    const PartialSet set = PartialsOf(note.wave);
    struct Active {
        double ratio;
        float level;
        float fadeStep;
        float fade = 1;
        double turns = 0;
    };
    std::array<Active, 8> partials{};
    int count = 0;
    for (int k = 0; k < set.count; ++k) {
        const Partial& p = set.partials[static_cast<size_t>(k)];
        // The fundamental is kept in any case, as the sine and electric piano read entry 0.
        // Marimba note 98 is about 2349 Hz, so its partial at 9.9 would lie at 23 kHz and is
        // dropped.
        if (k > 0 && p.ratio * highest >= kHighestPartial) continue;
        partials[static_cast<size_t>(count++)] = {p.ratio, p.level, std::exp(-p.fade / kRate)};
    }

    const SineTable& sine = Sin();
    const Envelope& e = note.envelope;
    const int attackFrames = Frames(e.attack);
    const int releaseFrames = Frames(e.release);
    // Counted from the full length, not from the cut one, so a note that meets the end of the
    // buffer does not release early.
    const int releaseStart = Frames(note.length) - releaseFrames;
    const float decayStep = e.decay > 0 ? std::exp(-1 / (e.decay * kRate)) : 1;
    const float biteStep = std::exp(-1 / (0.25f * kRate));
    // A glideTo of 0 means no glide. At least one frame keeps the division below valid when the
    // glide time is 0.
    const int glideFrames = note.glideTo > 0 ? std::max(1, Frames(note.glideTime)) : 0;
    // The same factor each frame moves the pitch by equal musical steps, and after glideFrames
    // frames their product is glideTo / frequency.
    const float glideStep =
        glideFrames > 0 ? std::exp(std::log(note.glideTo / note.frequency) / static_cast<float>(glideFrames))
                        : 1;
    const double vibratoTurns = static_cast<double>(note.vibratoHz) / kRate;
    const int vibratoRamp = Frames(0.15f);
    const int brightFrames = Frames(e.attack + 0.04f);

    float frequency = note.frequency;
    float decay = 1;
    float bite = 1;
    double vibratoPhase = 0;
    for (int i = 0; i < frames; ++i) {
        // Loudness: raised-cosine attack, exponential decay towards the sustain level, raised-cosine release.
        float level = e.decay > 0 ? e.sustain + (1 - e.sustain) * decay : 1;
        // A quarter turn ahead, the sine is a cosine, so this runs from 0 through 0.5 at half the
        // attack to 1. The phase stays between 0.25 and 0.75, within the table's range.
        if (i < attackFrames) {
            level *= 0.5f - 0.5f * sine.Turns(0.25 + 0.5 * i / attackFrames);
        } else {
            // The decay waits for the attack to end, so the note reaches its full level first.
            decay *= decayStep;
        }
        if (releaseFrames > 0 && i > releaseStart)
            level *= 0.5f + 0.5f * sine.Turns(0.25 + 0.5 * (i - releaseStart) / releaseFrames);

        float pitch = frequency;
        if (i < glideFrames) frequency *= glideStep;
        if (vibratoTurns > 0) {
            float depth =
                note.vibratoDepth * std::min(static_cast<float>(i) / static_cast<float>(vibratoRamp), 1.0f);
            // The depth is in semitones: 0.12 swings the frequency by about 0.7 percent either
            // way. Only the local pitch is bent, so the swing does not build up in the glide.
            pitch *= std::exp2(depth / 12 * sine.Turns(vibratoPhase));
            vibratoPhase += vibratoTurns;
            if (vibratoPhase >= 1) vibratoPhase -= 1;
        }

        float value = 0;
        switch (note.wave) {
        case Wave::Sine:
            value = sine.Turns(partials[0].turns);
            break;
        case Wave::EPiano: {
            double carrier = partials[0].turns;
            // The modulation falls from 1.55 towards 0.25 and is about 0.73 after a quarter of a
            // second, so the tone starts bright and mellows.
            float index = 0.25f + 1.3f * bite;
            bite *= biteStep;
            double modulated = carrier + index / kTwoPi * sine.Turns(carrier);
            // The modulated phase can be below 0 or above 1, and the table accepts neither.
            modulated -= std::floor(modulated);
            value = sine.Turns(modulated);
            if (count > 1) value += partials[1].level * partials[1].fade * sine.Turns(partials[1].turns);
            break;
        }
        case Wave::Brass: {
            // The horn opens: the upper harmonics come up during the first tens of milliseconds.
            float bright =
                0.3f + 0.45f * std::min(static_cast<float>(i) / static_cast<float>(brightFrames), 1.0f);
            float harmonic = 1;
            // Harmonic n has the level bright^(n-1) / n. Once the horn is open, at 0.75, the
            // second is 0.375 and the third 0.1875; at the start, at 0.3, the second is only 0.15.
            for (int k = 0; k < count; ++k) {
                value +=
                    harmonic / static_cast<float>(k + 1) * sine.Turns(partials[static_cast<size_t>(k)].turns);
                harmonic *= bright;
            }
            value *= 0.7f;
            break;
        }
        default:
            for (int k = 0; k < count; ++k) {
                const Active& p = partials[static_cast<size_t>(k)];
                value += p.level * p.fade * sine.Turns(p.turns);
            }
            break;
        }

        const double step = static_cast<double>(pitch) / kRate;
        for (int k = 0; k < count; ++k) {
            Active& p = partials[static_cast<size_t>(k)];
            // Phase is accumulated rather than computed from the time, so glides and vibrato bend
            // the wave without a jump. One subtraction is enough while a partial moves less than a
            // turn per frame.
            p.turns += step * p.ratio;
            if (p.turns >= 1) p.turns -= 1;
            p.fade *= p.fadeStep;
        }
        int index = first + i;
        if (index >= size) index -= size;
        out[static_cast<size_t>(index)] += note.amplitude * level * value;
    }
}

// Adds noise whose band moves from one frequency to the other, cut at the end of the buffer and
// never wrapped. Both frequencies must be above 0, and the start must not be negative.
void SoundSynth::AddNoiseSweep(std::vector<float>& out, float start, float length, float fromHz, float toHz,
                               float q, float amplitude, const Envelope& envelope, std::uint32_t seed) {
    Noise noise(seed);
    // Two band-passes in a row: one alone leaves a hiss far above the band that the ear hears as grit.
    Biquad first, second;
    const int begin = Frames(start);
    const int frames = Frames(length);
    const float ratio = std::log(toHz / fromHz);
    for (int i = 0; i < frames && begin + i < static_cast<int>(out.size()); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(std::max(frames - 1, 1));
        // The centre moves in small steps; a filter that is re-tuned every sample costs more and sounds
        // the same.
        if (i % 32 == 0) {
            // The centre moves by equal musical steps: halfway from 350 to 2800 Hz it is at 990
            // Hz. The first frame also comes here, so the filters are tuned before they are used.
            float hz = fromHz * std::exp(ratio * u);
            first.SetBandPass(hz, q);
            second.SetBandPass(hz, q);
        }
        float t = static_cast<float>(i) / kRate;
        out[static_cast<size_t>(begin + i)] +=
            amplitude * envelope.At(t, length) * second.Process(first.Process(noise.Next()));
    }
}

// A tiny drop of 0.07 s whose pitch shoots up to 1.8 times its start, such as 500 to 900 Hz, while
// it dies away.
void SoundSynth::AddBubble(std::vector<float>& out, float start, float frequency, float amplitude,
                           bool wrap) {
    Note bubble;
    bubble.start = start;
    bubble.length = 0.07f;
    bubble.frequency = frequency;
    bubble.glideTo = frequency * 1.8f;
    bubble.glideTime = 0.05f;
    bubble.amplitude = amplitude;
    bubble.envelope = {0.003f, 0.018f, 0, 0.02f};
    AddNote(out, bubble, wrap);
}

// Adds a finished buffer at an offset; a negative start counts as 0. With wrapping, an input
// longer than the buffer goes round as often as it needs, where AddNote stops after one lap.
void SoundSynth::Mix(std::vector<float>& out, const std::vector<float>& in, float start, bool wrap) {
    if (out.empty()) return;
    const size_t size = out.size();
    size_t index = static_cast<size_t>(std::max(0, Frames(start)));
    if (wrap) index %= size;
    for (size_t i = 0; i < in.size(); ++i, ++index) {
        if (index >= size) {
            if (!wrap) break;
            index -= size;
        }
        out[index] += in[i];
    }
}

// Adds repeats from a circular delay line. Each comes back lower by the feedback and duller by the
// damping: with mix 0.25 and feedback 0.3 the first is at 0.25 and the second at most 0.075. The
// feedback must stay below 1 or the repeats do not die away.
void SoundSynth::Echo(std::vector<float>& samples, float delay, float feedback, float dampHz, float mix,
                      bool loop) {
    const int d = std::max(1, Frames(delay));
    std::vector<float> line(static_cast<size_t>(d), 0.0f);
    OnePole damp(dampHz);
    size_t pos = 0;
    auto step = [&](float x) {
        // Reading before writing makes the delay exactly as many frames as the line is long.
        float delayed = line[pos];
        line[pos] = x + feedback * damp.Process(delayed);
        pos = (pos + 1) % line.size();
        return delayed;
    };
    // A loop runs round once to fill the echo with its own end, so the repeats carry over the seam.
    if (loop)
        for (float x : samples)
            step(x);
    for (float& x : samples)
        x += mix * step(x);
}

// A constant offset cancels in x - x1, and what is left fades by r each frame, so content well
// below about 20 Hz goes and the audible range stays.
void SoundSynth::RemoveDc(std::vector<float>& samples) {
    const float r = 1 - static_cast<float>(kTwoPi) * 20 / kRate;
    float x1 = 0, y1 = 0;
    for (float& x : samples) {
        float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
}

// The gain is 0 at the very first and last sample, so a clip starts and ends without a click. In a
// clip shorter than both fades they overlap and multiply.
void SoundSynth::FadeEdges(std::vector<float>& samples, float fadeIn, float fadeOut) {
    const int size = static_cast<int>(samples.size());
    const int in = std::min(Frames(fadeIn), size);
    const int out = std::min(Frames(fadeOut), size);
    constexpr float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < in; ++i)
        samples[static_cast<size_t>(i)] *=
            0.5f - 0.5f * std::cos(pi * static_cast<float>(i) / static_cast<float>(in));
    for (int i = 0; i < out; ++i)
        samples[static_cast<size_t>(size - 1 - i)] *=
            0.5f - 0.5f * std::cos(pi * static_cast<float>(i) / static_cast<float>(out));
}

// Takes a buffer longer than the loop and fades the surplus out over its start while the start
// fades in. The first sample becomes samples[frames], the natural successor of the loop's last
// one, so the seam is continuous. The surplus must not be longer than the loop.
void SoundSynth::FoldIntoLoop(std::vector<float>& samples, int frames) {
    const int extra = static_cast<int>(samples.size()) - frames;
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    for (int i = 0; i < extra; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(extra);
        auto& head = samples[static_cast<size_t>(i)];
        head = head * std::sin(halfPi * w) + samples[static_cast<size_t>(frames + i)] * std::cos(halfPi * w);
    }
    samples.resize(static_cast<size_t>(frames));
}

// Takes the smaller of two gains, so neither the peak nor the loudness target is passed. With peak
// 0.5, loudness 0.2 and targets -1 and -16 dB they are 1.78 and 0.79, and 0.79 is used. Silent or
// empty buffers stay unchanged.
void SoundSynth::Normalize(std::vector<float>& samples, float peakDb, float loudDb) {
    float peak = Peak(samples);
    float loud = LoudestRms(samples);
    if (peak <= 0 || loud <= 0) return;
    float gain = std::min(FromDb(peakDb) / peak, FromDb(loudDb) / loud);
    for (float& x : samples)
        x *= gain;
}

float SoundSynth::Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float x : samples)
        peak = std::max(peak, std::abs(x));
    return peak;
}

float SoundSynth::Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float x : samples)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Slides a window of 0.1 s over the samples, adding the one that enters and taking off the one
// that leaves. A short hit with a long quiet tail is thus measured by the hit, not by the average.
float SoundSynth::LoudestRms(const std::vector<float>& samples) {
    const size_t window = static_cast<size_t>(Frames(0.1f));
    if (samples.size() <= window) return Rms(samples);
    double sum = 0;
    for (size_t i = 0; i < window; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    double loudest = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

float SoundSynth::ToDb(float amplitude) {
    // The floor meets the curve, as 1e-10 is exactly -200 dB, and keeps zero away from the
    // logarithm.
    return amplitude > 1e-10f ? 20 * std::log10(amplitude) : -200.0f;
}

float SoundSynth::FromDb(float db) {
    return std::pow(10.0f, db / 20);
}

// A struck note: a 4 ms attack against clicks, then a fall to silence. A decay of 0 gives a note
// held at full level instead, as the sustain of 0 then has no effect.
SoundSynth::Note SoundSynth::Tone(float start, float length, int note, Wave wave, float amplitude,
                                  float decay, float release) {
    Note n;
    n.start = start;
    n.length = length;
    n.frequency = Hz(note);
    n.wave = wave;
    n.amplitude = amplitude;
    n.envelope.attack = 0.004f;
    n.envelope.decay = decay;
    n.envelope.sustain = 0;
    n.envelope.release = release;
    return n;
}

// The order matters: the low cut can shift the ends, so the fades come after it, and the level is
// set on the final shape. The caller's buffer is changed in place.
std::shared_ptr<AudioClip> SoundSynth::EffectClip(const std::string& name, std::vector<float>& samples,
                                                  float loudDb) {
    RemoveDc(samples);
    FadeEdges(samples, 0.002f, 0.01f);
    Normalize(samples, -1, loudDb);
    return ToClip(name, samples);
}

std::shared_ptr<AudioClip> SoundSynth::ToClip(const std::string& name, std::vector<float> samples) {
    return AudioClip::Create(name, std::move(samples), 1, kRate);
}

// Returns the clips in the order of the recipes, whichever thread made them. Recipes run at the
// same time, so they must not share state that they change.
std::vector<std::shared_ptr<AudioClip>> SoundSynth::MakeAll(const std::vector<Recipe>& recipes) {
    std::vector<std::shared_ptr<AudioClip>> clips(recipes.size());
    std::vector<std::exception_ptr> failures(recipes.size());
    // The sine table is made before the workers start, so they only ever read it.
    Sin();
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one thread only, and each thread writes only to
        // that slot, so no lock is needed.
        for (size_t i = next++; i < recipes.size(); i = next++) {
            try {
                clips[i] = recipes[i]();
            } catch (...) {
                // An exception that left a worker thread would end the program, so it is kept for
                // the caller.
                failures[i] = std::current_exception();
            }
        }
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too, so one helper fewer is started: six recipes on four cores use
    // three helpers. The core count may be reported as 0 and is then taken as 1.
    const size_t helpers = std::min(recipes.size(), cores) - (recipes.empty() ? 0 : 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    // The workers use this function's local variables, so they must all be finished before the
    // results are read or the function returns.
    for (std::thread& thread : threads)
        thread.join();
    // The first failure in recipe order is thrown on; the clips that did succeed are then lost to
    // the caller.
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return clips;
}
