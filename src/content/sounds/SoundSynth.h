#pragma once
// Building blocks for the game's synthesised sounds: notes with envelopes, noise, filters, echo, loops and
// levels. Everything works on mono float buffers at 48 kHz.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

// Sound synthesis on mono buffers. Nothing here draws from the game's random numbers: noise comes from a
// seeded generator of its own, so every sound is the same on every start.
class SoundSynth {
public:
    // Sample frames per second of every synthesised sound (the mixer's own rate).
    static constexpr int kRate = 48000;

    // The tone colour of a note.
    enum class Wave {
        Sine,     // a pure tone
        Triangle, // soft and hollow
        Brass,    // a warm horn: harmonics that brighten as the note opens
        Bell,     // a chime: harmonic partials with a faint inharmonic shimmer, the higher ones fading first
        Marimba,  // a wooden bar: the fundamental with a short fourth-harmonic knock
        EPiano,   // an electric piano: a frequency-modulated tone whose bite fades
        Flute,    // a breathy lead: nearly pure with a little second and third harmonic
        Bass,     // a round bass: fundamental with a touch of the next two harmonics
    };

    // How a note's loudness moves: a raised-cosine attack, an optional exponential decay towards a sustain
    // level, and a raised-cosine release at the very end, so every note starts and ends at exactly zero.
    struct Envelope {
        float attack = 0.005f; // seconds from silence to full level
        float decay = 0;       // time constant of the fall towards `sustain` in seconds; 0 holds full level
        float sustain = 0;     // level the decay falls towards
        float release = 0.05f; // seconds of fade at the end of the note
        // The loudness, 0 .. 1, at `t` seconds into a note of `length` seconds.
        float At(float t, float length) const;
    };

    // One note.
    struct Note {
        float start = 0;        // seconds into the buffer
        float length = 0.2f;    // seconds, release included
        float frequency = 440;  // Hz at the start
        float glideTo = 0;      // Hz reached after `glideTime` (exponential glide); 0 keeps the pitch
        float glideTime = 0.1f; // seconds of the glide
        float amplitude = 0.5f; // peak level of the note's fundamental
        Wave wave = Wave::Sine; // tone colour
        Envelope envelope;      // loudness over the note
        float vibratoHz = 0;    // vibrato rate; 0 for none
        float vibratoDepth = 0; // vibrato depth in semitones, fading in over the first 0.15 s
    };

    // A deterministic white-noise generator (xorshift).
    class Noise {
    public:
        // A generator; equal seeds give equal noise.
        explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
        // The next value in -1 .. 1.
        float Next();
        // The next value in 0 .. 1.
        float Uniform() { return 0.5f * (Next() + 1); }

    private:
        std::uint32_t state_;
    };

    // A second-order filter (the usual cookbook low-pass, high-pass and band-pass).
    class Biquad {
    public:
        // Low-pass at `hz` with resonance `q`.
        void SetLowPass(float hz, float q);
        // High-pass at `hz` with resonance `q`.
        void SetHighPass(float hz, float q);
        // Band-pass around `hz` with width `q` (peak gain 1).
        void SetBandPass(float hz, float q);
        // Filters one sample.
        float Process(float x);

    private:
        void Set(float b0, float b1, float b2, float a0, float a1, float a2);
        float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
        float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
    };

    // Number of sample frames in `seconds`.
    static int Frames(float seconds);
    // The frequency of a note number (69 is the A at 440 Hz, 72 the C above middle C).
    static float Hz(int note);
    // Silence of `seconds`.
    static std::vector<float> Silence(float seconds);

    // A struck note of note number `note`: a quick attack, then a decay towards silence (`decay` 0 holds
    // the level) and a short release.
    static Note Tone(float start, float length, int note, Wave wave, float amplitude, float decay = 0,
                     float release = 0.05f);
    // Adds a note into `out`; with `wrap` what runs past the end continues at the start (for loops).
    static void AddNote(std::vector<float>& out, const Note& note, bool wrap = false);
    // Adds band-passed noise whose centre glides exponentially from `fromHz` to `toHz` under `envelope`: the
    // rush of air of a whoosh, a swish of paper.
    static void AddNoiseSweep(std::vector<float>& out, float start, float length, float fromHz, float toHz,
                              float q, float amplitude, const Envelope& envelope, std::uint32_t seed);
    // Adds a bubble: a sine whose pitch rises quickly, as a bubble does when it bursts.
    static void AddBubble(std::vector<float>& out, float start, float frequency, float amplitude,
                          bool wrap = false);

    // Adds `in` into `out` from `start` seconds on; with `wrap` what runs past the end continues at the
    // start.
    static void Mix(std::vector<float>& out, const std::vector<float>& in, float start, bool wrap = false);
    // A feedback echo: `delay` seconds, each repeat `feedback` as loud and darker by a low-pass at `dampHz`,
    // mixed in at `mix`. With `loop` the buffer is treated as a loop, so the repeats carry over its seam.
    static void Echo(std::vector<float>& samples, float delay, float feedback, float dampHz, float mix,
                     bool loop = false);
    // Removes any offset from zero (a gentle high-pass at 20 Hz).
    static void RemoveDc(std::vector<float>& samples);
    // Raised-cosine fades over the first `fadeIn` and last `fadeOut` seconds, so the sound starts and ends
    // at zero.
    static void FadeEdges(std::vector<float>& samples, float fadeIn, float fadeOut);
    // Makes a loop of `frames` frames from a longer rendering: the extra frames at the end fade into the
    // start with equal power, and the buffer is cut to `frames`. For noise-like sounds.
    static void FoldIntoLoop(std::vector<float>& samples, int frames);
    // Scales the sound so that neither its peak exceeds `peakDb` nor its loudest 100 ms exceed `loudDb`
    // (both in dB of full scale).
    static void Normalize(std::vector<float>& samples, float peakDb, float loudDb);

    // Largest absolute sample.
    static float Peak(const std::vector<float>& samples);
    // Root mean square over the whole buffer.
    static float Rms(const std::vector<float>& samples);
    // Root mean square of the loudest 100 ms window (the whole buffer when shorter).
    static float LoudestRms(const std::vector<float>& samples);
    // An amplitude in dB of full scale (-200 for silence).
    static float ToDb(float amplitude);
    // An amplitude from dB of full scale.
    static float FromDb(float db);

    // A finished sound effect: without offset, faded at its edges, levelled to `loudDb` (peaks at most -1 dB)
    // and made into a clip.
    static std::shared_ptr<AudioClip> EffectClip(const std::string& name, std::vector<float>& samples,
                                                 float loudDb = -12);
    // A mono clip at 48 kHz holding `samples` (moved in where the caller is done with them).
    static std::shared_ptr<AudioClip> ToClip(const std::string& name, std::vector<float> samples);

    // A recipe of one clip. It must draw on nothing shared but its arguments (its noise has seeds of its
    // own), so that it makes the same samples on whichever thread it runs.
    using Recipe = std::function<std::shared_ptr<AudioClip>()>;
    // Makes the clips of the recipes side by side on worker threads and returns them in the recipes' order,
    // each the same, sample for sample, as made one after another. An exception of a recipe is rethrown here.
    static std::vector<std::shared_ptr<AudioClip>> MakeAll(const std::vector<Recipe>& recipes);
};
