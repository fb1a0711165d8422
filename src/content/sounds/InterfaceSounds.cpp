/*
 * Renders the interface cues, the room ambience loops and the office music as samples, and offers
 * them as audio clips under resource paths. Each sound has a function that layers notes and noise
 * in a buffer and ends by setting the level for its kind. A table in Clips pairs these functions
 * with their paths; it is worked through on first use and the clips are then kept, so registering
 * again renders nothing. Register belongs before CreateSource for these paths, because
 * CreateSource looks its clip up by path at once.
 */
#include "content/sounds/InterfaceSounds.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"

namespace {

using Synth = SoundSynth;
using Wave = SoundSynth::Wave;
using Envelope = SoundSynth::Envelope;
using Samples = std::vector<float>;

// Every cue peaks at -6 dB of full scale; a long, dense cue is held back further so that its loudest tenth
// of a second is no louder than -16 dB and it does not drown the short ones.
constexpr float kCuePeakDb = -6;
constexpr float kCueLoudDb = -16;
// Ambience sits well under the cues and music.
constexpr float kAmbiencePeakDb = -12;
// 10 dB under the cue limit of -16, so a button click stays audible over a room that hums without
// pause.
constexpr float kAmbienceLoudDb = -26;
// Music may peak as high as a cue; the loudness limit below, 1 dB lower than the cues' limit, is
// what holds it back.
constexpr float kMusicPeakDb = -6;
constexpr float kMusicLoudDb = -17;
// Ambience loops are eight seconds long, rendered half a second longer for the fold at the seam.
constexpr float kAmbienceSeconds = 8;
constexpr float kAmbienceFold = 0.5f;

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Takes a note number and turns it into hertz. Glide and vibrato keep their defaults, so a caller
// that wants vibrato or an exact frequency changes the returned note before adding it.
Synth::Note Tone(float start, float length, int note, float amplitude, Wave wave, Envelope envelope) {
    Synth::Note n;
    n.start = start;
    n.length = length;
    n.frequency = Synth::Hz(note);
    n.amplitude = amplitude;
    n.wave = wave;
    n.envelope = envelope;
    return n;
}

// Takes both pitches in hertz, not as note numbers. A glideTime shorter than the length finishes
// the slide early: the click drops from 1250 to 780 Hz in 0.02 s of its 0.07 s.
Synth::Note Glide(float start, float length, float fromHz, float toHz, float glideTime, float amplitude,
                  Wave wave, Envelope envelope) {
    Synth::Note n;
    n.start = start;
    n.length = length;
    n.frequency = fromHz;
    n.glideTo = toHz;
    n.glideTime = glideTime;
    n.amplitude = amplitude;
    n.wave = wave;
    n.envelope = envelope;
    return n;
}

// The last touches of every cue: no offset, a fade at each end so nothing clicks, the common level.
Samples FinishCue(Samples s) {
    // The order matters: taking out the offset after the fades would lift the faded ends off zero
    // and bring the click back, and the level comes last because both earlier steps can change the
    // peak.
    Synth::RemoveDc(s);
    Synth::FadeEdges(s, 0.001f, 0.012f);
    Synth::Normalize(s, kCuePeakDb, kCueLoudDb);
    return s;
}

// Two falling sines give the body and a 12 ms noise burst the tick. FinishCue sets the final
// level, so the amplitudes here, as in the other cues, only balance the layers against each other.
Samples ButtonClick() {
    Samples s = Synth::Silence(0.09f);
    Synth::AddNote(s, Glide(0, 0.07f, 1250, 780, 0.02f, 0.6f, Wave::Sine, {0.0015f, 0.012f, 0, 0.02f}));
    Synth::AddNote(s, Glide(0, 0.07f, 320, 300, 0.05f, 0.25f, Wave::Sine, {0.002f, 0.02f, 0, 0.02f}));
    Synth::AddNoiseSweep(s, 0, 0.012f, 3500, 3500, 1.2f, 0.4f, {0.001f, 0.003f, 0, 0.004f}, 11);
    return FinishCue(std::move(s));
}

// The noise band and a faint tone both sweep upwards, the tone by an octave from 420 to 840 Hz.
// HidePanel sweeps the other way, so change the two as a pair.
Samples ShowPanel() {
    Samples s = Synth::Silence(0.34f);
    Synth::AddNoiseSweep(s, 0, 0.3f, 450, 3200, 1.4f, 1, {0.13f, 0, 0, 0.16f}, 21);
    Synth::AddNote(s, Glide(0, 0.3f, 420, 840, 0.28f, 0.08f, Wave::Triangle, {0.1f, 0, 0, 0.15f}));
    return FinishCue(std::move(s));
}

// The falling counterpart of ShowPanel, a little shorter, with the tone dropping an octave from
// 760 to 380 Hz.
Samples HidePanel() {
    Samples s = Synth::Silence(0.3f);
    Synth::AddNoiseSweep(s, 0, 0.26f, 2800, 420, 1.4f, 1, {0.05f, 0, 0, 0.19f}, 22);
    Synth::AddNote(s, Glide(0, 0.26f, 760, 380, 0.24f, 0.08f, Wave::Triangle, {0.04f, 0, 0, 0.18f}));
    return FinishCue(std::move(s));
}

Samples BuyUpgrade() {
    // The last notes end at 0.95 s; the remaining 0.15 s leaves room for the 0.11 s echo before
    // FinishCue fades the end.
    Samples s = Synth::Silence(1.1f);
    Synth::AddNote(s, Tone(0, 0.55f, 84, 0.5f, Wave::Bell, {0.003f, 0.22f, 0, 0.15f}));
    Synth::AddNote(s, Tone(0.1f, 0.85f, 91, 0.5f, Wave::Bell, {0.003f, 0.3f, 0, 0.3f}));
    Synth::AddNote(s, Tone(0.1f, 0.85f, 88, 0.2f, Wave::Bell, {0.003f, 0.3f, 0, 0.3f}));
    Synth::Echo(s, 0.11f, 0.25f, 3000, 0.25f);
    return FinishCue(std::move(s));
}

Samples Construction() {
    Samples s = Synth::Silence(1.6f);
    // Two knocks of a hammer on wood, then the horns.
    for (float at : {0.0f, 0.11f}) {
        // Note number 0 only fills the parameter: the next line replaces the frequency with 780
        // Hz.
        Synth::Note knock = Tone(at, 0.09f, 0, 0.35f, Wave::Marimba, {0.001f, 0.018f, 0, 0.03f});
        knock.frequency = 780;
        Synth::AddNote(s, knock);
    }
    // The three steps start 0.12 s apart but last 0.16 s, so each overlaps the next by 0.04 s and
    // the run sounds joined up.
    const Envelope step{0.02f, 0.2f, 0.6f, 0.06f};
    Synth::AddNote(s, Tone(0.24f, 0.16f, 72, 0.35f, Wave::Brass, step));
    Synth::AddNote(s, Tone(0.36f, 0.16f, 76, 0.35f, Wave::Brass, step));
    Synth::AddNote(s, Tone(0.48f, 0.16f, 79, 0.35f, Wave::Brass, step));
    // The held chord repeats the three step notes and adds 84, an octave above the first. It ends
    // at 1.45 s, which leaves 0.15 s of the buffer for the 0.13 s echo.
    for (int note : {72, 76, 79, 84}) {
        Synth::Note held = Tone(0.6f, 0.85f, note, 0.22f, Wave::Brass, {0.025f, 0.6f, 0.55f, 0.35f});
        held.vibratoHz = 5.5f;
        held.vibratoDepth = 0.12f;
        Synth::AddNote(s, held);
    }
    Synth::AddNote(s, Tone(0.6f, 0.85f, 48, 0.3f, Wave::Bass, {0.02f, 0.5f, 0.5f, 0.3f}));
    Synth::Echo(s, 0.13f, 0.2f, 2500, 0.2f);
    return FinishCue(std::move(s));
}

Samples LevelUp() {
    Samples s = Synth::Silence(1.5f);
    const int rising[] = {79, 84, 88, 91};
    // Notes start at 0, 0.09, 0.18 and 0.27 s and last 0.3 s each, so the run is still sounding
    // when the bells enter at 0.38 s.
    for (int i = 0; i < 4; ++i)
        Synth::AddNote(s, Tone(0.09f * static_cast<float>(i), 0.3f, rising[i], 0.35f, Wave::Triangle,
                               {0.004f, 0.12f, 0, 0.1f}));
    const Envelope ring{0.004f, 0.35f, 0, 0.3f};
    Synth::AddNote(s, Tone(0.38f, 0.9f, 96, 0.3f, Wave::Bell, ring));
    Synth::AddNote(s, Tone(0.38f, 0.9f, 91, 0.25f, Wave::Bell, ring));
    Synth::AddNote(s, Tone(0.38f, 0.9f, 88, 0.2f, Wave::Bell, ring));
    Synth::AddNoiseSweep(s, 0.36f, 0.5f, 6000, 9000, 3, 0.15f, {0.05f, 0, 0, 0.4f}, 31);
    Synth::Echo(s, 0.12f, 0.3f, 3500, 0.3f);
    return FinishCue(std::move(s));
}

// The chord enters at 0.3 s while the rev lasts until 0.34 s and its noise until 0.32 s; the
// overlap keeps a gap from opening between the two halves.
Samples StartMission() {
    Samples s = Synth::Silence(1.0f);
    // The engine winds up...
    Synth::Note rev = Glide(0, 0.34f, 110, 220, 0.3f, 0.3f, Wave::Brass, {0.04f, 0, 0, 0.08f});
    rev.vibratoHz = 9;
    rev.vibratoDepth = 0.3f;
    Synth::AddNote(s, rev);
    Synth::AddNoiseSweep(s, 0, 0.32f, 300, 2500, 1, 0.6f, {0.2f, 0, 0, 0.1f}, 41);
    // ...and the road opens.
    for (int note : {72, 79, 84, 88})
        Synth::AddNote(s, Tone(0.3f, 0.5f, note, 0.22f, Wave::Brass, {0.01f, 0.18f, 0.3f, 0.25f}));
    Synth::AddNote(s, Tone(0.3f, 0.45f, 48, 0.3f, Wave::Bass, {0.01f, 0.3f, 0.4f, 0.2f}));
    Synth::AddNote(s, Tone(0.3f, 0.6f, 91, 0.15f, Wave::Bell, {0.003f, 0.25f, 0, 0.25f}));
    return FinishCue(std::move(s));
}

Samples GetMissionsAdReward() {
    Samples s = Synth::Silence(1.0f);
    const int sparkle[] = {88, 91, 96, 100};
    // Starts are only 0.06 s apart against a length of 0.6 s, so the four bells pile up into one
    // chord over the two soft held notes.
    for (int i = 0; i < 4; ++i)
        Synth::AddNote(s, Tone(0.06f * static_cast<float>(i), 0.6f, sparkle[i], 0.3f, Wave::Bell,
                               {0.003f, 0.2f, 0, 0.2f}));
    Synth::AddNote(s, Tone(0, 0.6f, 72, 0.2f, Wave::Triangle, {0.01f, 0.3f, 0, 0.2f}));
    Synth::AddNote(s, Tone(0, 0.6f, 79, 0.2f, Wave::Triangle, {0.01f, 0.3f, 0, 0.2f}));
    Synth::Echo(s, 0.09f, 0.3f, 3500, 0.3f);
    return FinishCue(std::move(s));
}

Samples SpeedUpTofuProduction() {
    Samples s = Synth::Silence(1.1f);
    // The gaps shrink from 0.07 to 0.05 s, so the bubbling seems to speed up. The last one starts
    // at 0.34 s, ahead of the bells at 0.42 s.
    const float bubbles[] = {0.0f, 0.07f, 0.13f, 0.19f, 0.24f, 0.29f, 0.34f};
    float pitch = 380;
    for (float at : bubbles) {
        Synth::AddBubble(s, at, pitch, 0.4f);
        // Each bubble is a fifth higher in frequency than the one before: 380, 456, 547 and so on,
        // up to about 1135 for the seventh.
        pitch *= 1.2f;
    }
    Synth::AddNote(
        s, Glide(0, 0.4f, Synth::Hz(72), Synth::Hz(84), 0.35f, 0.12f, Wave::Flute, {0.08f, 0, 0, 0.12f}));
    Synth::AddNote(s, Tone(0.42f, 0.65f, 84, 0.3f, Wave::Bell, {0.004f, 0.25f, 0, 0.25f}));
    Synth::AddNote(s, Tone(0.42f, 0.65f, 91, 0.22f, Wave::Bell, {0.004f, 0.25f, 0, 0.25f}));
    return FinishCue(std::move(s));
}

// Two wooden notes seven semitones apart, the second 45 ms later and at half the strength, so they
// read as one tap with a lift.
Samples SelectRoom() {
    Samples s = Synth::Silence(0.36f);
    Synth::AddNote(s, Tone(0, 0.3f, 79, 0.5f, Wave::Marimba, {0.002f, 0.09f, 0, 0.12f}));
    Synth::AddNote(s, Tone(0.045f, 0.3f, 86, 0.25f, Wave::Marimba, {0.002f, 0.09f, 0, 0.12f}));
    return FinishCue(std::move(s));
}

// Mostly a 90 ms noise sweep falling from 5000 to 2500 Hz; the quiet marimba note only gives it a
// pitch.
Samples ListUpgrade() {
    Samples s = Synth::Silence(0.2f);
    Synth::AddNoiseSweep(s, 0, 0.09f, 5000, 2500, 2, 1, {0.005f, 0, 0, 0.07f}, 51);
    Synth::AddNote(s, Tone(0, 0.1f, 84, 0.15f, Wave::Marimba, {0.002f, 0.03f, 0, 0.05f}));
    return FinishCue(std::move(s));
}

// Built like SelectRoom, but seven semitones lower and with a wider gap of 60 ms, which keeps the
// two selections apart by ear.
Samples SelectVehicle() {
    Samples s = Synth::Silence(0.4f);
    Synth::AddNote(s, Tone(0, 0.3f, 72, 0.45f, Wave::Marimba, {0.002f, 0.1f, 0, 0.12f}));
    Synth::AddNote(s, Tone(0.06f, 0.3f, 79, 0.35f, Wave::Marimba, {0.002f, 0.1f, 0, 0.12f}));
    return FinishCue(std::move(s));
}

// A held tone over the whole loop; its frequency must fit the loop a whole number of times.
void AddDrone(Samples& loop, float hz, float amplitude, Wave wave) {
    Synth::Note drone;
    // The note fills the whole loop, so its end meets its own start. At eight seconds any multiple
    // of 0.125 Hz fits: 55 Hz makes 440 whole cycles, while 55.1 Hz would make 440.8 and click at
    // the seam.
    drone.length = kAmbienceSeconds;
    drone.frequency = hz;
    drone.amplitude = amplitude;
    drone.wave = wave;
    // No times at all in the envelope: a fade in or out would be heard as a dip on every pass of
    // the loop.
    drone.envelope = {0, 0, 0, 0};
    Synth::AddNote(loop, drone, true);
}

// Low-passed noise over the loop, swelling slowly `swells` times per loop, folded at the seam.
Samples NoiseBed(float lowPassHz, float amplitude, int swells, float swellDepth, std::uint32_t seed) {
    Samples bed = Synth::Silence(kAmbienceSeconds + kAmbienceFold);
    Synth::Noise noise(seed);
    Synth::Biquad filter;
    filter.SetLowPass(lowPassHz, 0.7f);
    for (size_t i = 0; i < bed.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        // The factor moves between 1 - swellDepth and 1, so a depth of 0.3 swings from 0.7 to 1.
        // Because swells is a whole number, the level at 8 s equals that at 0 s, and the extra
        // half second folds onto a matching start.
        float swell = 1 - swellDepth * 0.5f *
                              (1 + std::sin(kTwoPi * static_cast<float>(swells) * t / kAmbienceSeconds));
        bed[i] = amplitude * swell * filter.Process(noise.Next());
    }
    Synth::FoldIntoLoop(bed, Synth::Frames(kAmbienceSeconds));
    return bed;
}

// Unlike FinishCue this does not fade the edges, since faded ends would leave a hole at the seam.
// Only the level is set, so the buffer must already loop when it arrives.
Samples FinishAmbience(Samples s) {
    Synth::Normalize(s, kAmbiencePeakDb, kAmbienceLoudDb);
    return s;
}

Samples OfficeAmbience() {
    Samples s = NoiseBed(350, 1, 2, 0.3f, 61);
    AddDrone(s, 100, 0.004f, Wave::Sine);
    return FinishAmbience(std::move(s));
}

Samples TofuAmbience() {
    Samples s = NoiseBed(800, 0.5f, 4, 0.2f, 62);
    // 55 Hz and its third harmonic, 165 Hz, both run a whole number of cycles in the loop, as
    // AddDrone requires.
    AddDrone(s, 55, 0.03f, Wave::Bass);
    AddDrone(s, 165, 0.008f, Wave::Sine);
    // The pots bubble about five times a second, each bubble its own size.
    Synth::Noise chance(63);
    // Forty bubbles over eight seconds make the five a second. The fixed seed gives the same
    // pattern on every run, and each bubble draws place, pitch and strength in that order, so an
    // added or moved draw changes all that follow.
    for (int i = 0; i < 40; ++i) {
        float at = kAmbienceSeconds * chance.Uniform();
        float pitch = 250 + 450 * chance.Uniform();
        // A bubble can start right before the end of the loop, so it is added in the looping way,
        // as the drones are.
        Synth::AddBubble(s, at, pitch, 0.015f + 0.03f * chance.Uniform(), true);
    }
    return FinishAmbience(std::move(s));
}

Samples StorageAmbience() {
    Samples s = NoiseBed(250, 1, 2, 0.4f, 64);
    // 60 Hz and its octave, 120 Hz, make 480 and 960 whole cycles in the loop.
    AddDrone(s, 60, 0.02f, Wave::Bass);
    AddDrone(s, 120, 0.006f, Wave::Sine);
    return FinishAmbience(std::move(s));
}

Samples GarageAmbience() {
    // Air moving through the open door: a band of noise whose centre wanders between 400 and 900 Hz.
    Samples s = Synth::Silence(kAmbienceSeconds + kAmbienceFold);
    Synth::Noise noise(65);
    Synth::Biquad filter;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        // Retuned every 32 samples, which spares the work of doing it for each one; sample 0
        // counts too, so the filter is set before its first use. The sine makes one turn per loop,
        // so the centre is the same on both sides of the seam.
        if (i % 32 == 0) filter.SetBandPass(650 + 250 * std::sin(kTwoPi * t / kAmbienceSeconds), 0.8f);
        s[i] = filter.Process(noise.Next());
    }
    Synth::FoldIntoLoop(s, Synth::Frames(kAmbienceSeconds));
    // Measured after the fold and before anything is added, so that the hum and the clinks are set
    // in proportion to the noise alone. Retuning the filter then leaves the balance as it is.
    float bed = Synth::Rms(s);
    AddDrone(s, 50, 0.3f * bed, Wave::Sine);
    for (float at : {2.3f, 6.1f}) {
        Synth::Note clink = Tone(at, 0.4f, 0, 0.6f * bed, Wave::Bell, {0.002f, 0.12f, 0, 0.15f});
        clink.frequency = 2100;
        Synth::AddNote(s, clink, true);
    }
    return FinishAmbience(std::move(s));
}

// Eight bars at 100 beats a minute: Cmaj7, Am7, Fmaj7 and G7, two bars each, with a flute tune over them.
Samples OfficeMusic() {
    // 60 seconds over 100 beats gives 0.6 s, so a bar lasts 2.4 s and the eight bars 19.2 s.
    constexpr float beat = 0.6f;
    constexpr float bar = 4 * beat;
    // Chords and tune go into this buffer, bass and percussion into the other, because only this
    // one gets the echo.
    Samples keys = Synth::Silence(8 * bar);
    Samples rest = Synth::Silence(8 * bar);
    struct Chord {
        int notes[4];
        int root;
    };
    const Chord chords[] = {
        {{60, 64, 67, 71}, 36}, {{57, 60, 64, 67}, 33}, {{53, 57, 60, 64}, 41}, {{55, 59, 62, 65}, 43}};
    const Envelope piano{0.004f, 0.6f, 0.25f, 0.3f};
    const Envelope bass{0.01f, 0.5f, 0.6f, 0.08f};
    // Each chord is played the same way in both of its bars, so its bar is made once and laid down twice.
    for (int c = 0; c < 4; ++c) {
        // The second strike starts at 0.9 s and lasts 1 s, so the pattern needs 1.9 s. That is
        // less than a 2.4 s bar, and the two copies do not overlap.
        Samples pattern = Synth::Silence(1.5f * beat + 1.0f);
        for (int note : chords[c].notes) {
            Synth::AddNote(pattern, Tone(0, 1.3f, note, 0.12f, Wave::EPiano, piano));
            Synth::AddNote(pattern, Tone(1.5f * beat, 1.0f, note, 0.09f, Wave::EPiano, piano));
        }
        Synth::Mix(keys, pattern, bar * static_cast<float>(2 * c), true);
        Synth::Mix(keys, pattern, bar * static_cast<float>(2 * c + 1), true);
    }
    for (int b = 0; b < 8; ++b) {
        // Integer division gives each chord two bars: bars 0 and 1 take chord 0, bars 6 and 7 take
        // chord 3.
        const Chord& chord = chords[b / 2];
        const float t = bar * static_cast<float>(b);
        Synth::AddNote(rest, Tone(t, 1.0f, chord.root, 0.35f, Wave::Bass, bass), true);
        Synth::AddNote(rest, Tone(t + 2 * beat, 0.5f, chord.root, 0.3f, Wave::Bass, bass), true);
        // Seven semitones up is the fifth of the chord: over C, root 36, this plays 43, a G.
        Synth::AddNote(rest, Tone(t + 3 * beat, 0.5f, chord.root + 7, 0.3f, Wave::Bass, bass), true);

        // A soft kick on one and three (and a push before the next bar in every second one), a rim on two and
        // four, a shaker on the eighths with a little swing.
        std::vector<float> kicks = {0, 2 * beat};
        if (b % 2 == 1) kicks.push_back(2.5f * beat);
        for (float k : kicks)
            Synth::AddNote(
                rest, Glide(t + k, 0.3f, 120, 45, 0.08f, 0.5f, Wave::Sine, {0.002f, 0.12f, 0, 0.1f}), true);
        for (float r : {beat, 3 * beat}) {
            // The last argument differs for each hit, 101 and 103 in the first bar up to 131 in
            // the last, and the shakers use 200 to 263, so no two noise hits share a number.
            Synth::AddNoiseSweep(rest, t + r, 0.15f, 1800, 1800, 0.9f, 0.5f, {0.003f, 0.04f, 0, 0.06f},
                                 static_cast<std::uint32_t>(100 + b * 4 + static_cast<int>(r / beat)));
            Synth::AddNote(rest, Tone(t + r, 0.08f, 54, 0.1f, Wave::Sine, {0.001f, 0.02f, 0, 0.03f}), true);
        }
        for (int e = 0; e < 8; ++e) {
            // Eighths fall every 0.3 s and the odd ones come 0.06 s late, so the second is at 0.36
            // s. The last starts at 2.16 s and ends inside the bar, so it needs no carrying over
            // the seam.
            float at = t + 0.5f * beat * static_cast<float>(e) + (e % 2 == 1 ? 0.06f : 0.0f);
            Synth::AddNoiseSweep(rest, at, 0.05f, 7000, 7000, 1.5f, e % 2 == 1 ? 0.2f : 0.13f,
                                 {0.005f, 0.015f, 0, 0.02f}, static_cast<std::uint32_t>(200 + b * 8 + e));
        }
    }

    // One note of the tune. Bar and beat count from zero and beats is the length: {2, 3.5f, 0.5f,
    // 76} starts at 2 * 2.4 + 3.5 * 0.6 = 6.9 s and lasts 0.3 s.
    struct Line {
        int bar;
        float beat;
        float beats;
        int note;
    };
    const Line tune[] = {
        {0, 0, 1.5f, 76},    {0, 1.5f, 0.5f, 79}, {0, 2, 1, 81},    {0, 3, 1, 79},       {1, 0, 2, 76},
        {1, 2, 1, 74},       {1, 3, 1, 72},       {2, 0, 1.5f, 72}, {2, 1.5f, 0.5f, 76}, {2, 2, 1.5f, 79},
        {2, 3.5f, 0.5f, 76}, {3, 0, 2, 81},       {3, 2, 2, 79},    {4, 0, 1.5f, 81},    {4, 1.5f, 0.5f, 79},
        {4, 2, 1, 76},       {4, 3, 1, 72},       {5, 0, 2, 74},    {5, 2, 1, 76},       {5, 3, 1, 79},
        {6, 0, 1.5f, 74},    {6, 1.5f, 0.5f, 79}, {6, 2, 1, 81},    {6, 3, 1, 79},       {7, 0, 2, 74}};
    for (const Line& l : tune) {
        Synth::Note note = Tone(bar * static_cast<float>(l.bar) + beat * l.beat, beat * l.beats, l.note,
                                0.16f, Wave::Flute, {0.04f, 0, 0, 0.12f});
        note.vibratoHz = 5;
        note.vibratoDepth = 0.15f;
        Synth::AddNote(keys, note, true);
    }
    // A dotted-eighth echo on keys and tune, carried round the loop's seam.
    Synth::Echo(keys, 0.75f * beat, 0.3f, 2500, 0.25f, true);

    // Mixed after the echo, which keeps the bass and drums dry. The loop relies on both buffers
    // having the same length, so they must be created with the same number of bars.
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] += rest[i];
    Synth::Normalize(keys, kMusicPeakDb, kMusicLoudDb);
    return keys;
}

// A finished clip with the path it is registered under.
struct Built {
    std::string path;
    std::shared_ptr<AudioClip> clip;
};

// Renders all the clips on the first call and returns the same list afterwards. The first caller
// therefore waits for the whole synthesis, music included.
const std::vector<Built>& Clips() {
    static const std::vector<Built> clips = [] {
        std::vector<std::pair<const char*, Samples (*)()>> recipes = {
            {InterfaceSounds::kButtonClick, ButtonClick},
            {InterfaceSounds::kStartMission, StartMission},
            {InterfaceSounds::kGetMissionsAdReward, GetMissionsAdReward},
            {InterfaceSounds::kSpeedUpTofuProduction, SpeedUpTofuProduction},
            {InterfaceSounds::kConstruction, Construction},
            {InterfaceSounds::kBuyUpgrade, BuyUpgrade},
            {InterfaceSounds::kSelectVehicle, SelectVehicle},
            {InterfaceSounds::kSelectRoom, SelectRoom},
            {InterfaceSounds::kShowPanel, ShowPanel},
            {InterfaceSounds::kHidePanel, HidePanel},
            {InterfaceSounds::kListUpgrade, ListUpgrade},
            {InterfaceSounds::kLevelUp, LevelUp},
            {InterfaceSounds::kOfficeAmbience, OfficeAmbience},
            {InterfaceSounds::kTofuAmbience, TofuAmbience},
            {InterfaceSounds::kStorageAmbience, StorageAmbience},
            {InterfaceSounds::kGarageAmbience, GarageAmbience},
            {InterfaceSounds::kOfficeMusic, OfficeMusic},
        };
        std::vector<Synth::Recipe> makers;
        for (auto [path, recipe] : recipes) {
            // The clip is named by its path without the first seven characters. They are cut off
            // unchecked, so every path in the table has to begin with "Sounds/".
            std::string name = std::string(path).substr(std::string("Sounds/").size());
            // Captured by a copy of its own: clang 14 cannot capture a structured binding.
            makers.push_back([name, recipe = recipe] { return Synth::ToClip(name, recipe()); });
        }
        std::vector<std::shared_ptr<AudioClip>> clips = Synth::MakeAll(makers);
        std::vector<Built> out;
        // Paths and clips are matched by index, which depends on makers being filled in the order
        // of the table.
        for (size_t i = 0; i < recipes.size(); ++i)
            out.push_back({recipes[i].first, clips[i]});
        return out;
    }();
    return clips;
}

} // namespace

// Can be called again after the registry was cleared: the same clip objects are registered once
// more.
void InterfaceSounds::Register() {
    for (const Built& built : Clips())
        Resources::RegisterAsset<AudioClip>(built.path, built.clip);
}

// The one-shot sounds. This list is kept by hand beside the table in Clips, so a new cue has to be
// entered in both.
const std::vector<std::string>& InterfaceSounds::CuePaths() {
    static const std::vector<std::string> paths = {
        kButtonClick,  kStartMission, kGetMissionsAdReward, kSpeedUpTofuProduction,
        kConstruction, kBuyUpgrade,   kSelectVehicle,       kSelectRoom,
        kShowPanel,    kHidePanel,    kListUpgrade,         kLevelUp};
    return paths;
}

// The sounds made to run round without a seam: four ambiences and the music. A new loop belongs
// here and in the table in Clips.
const std::vector<std::string>& InterfaceSounds::LoopPaths() {
    static const std::vector<std::string> paths = {kOfficeAmbience, kTofuAmbience, kStorageAmbience,
                                                   kGarageAmbience, kOfficeMusic};
    return paths;
}

// Puts the source on a new child object of its own, so one parent can carry several sounds with
// separate clips and volumes.
AudioSource& InterfaceSounds::CreateSource(GameObject& parent, const std::string& name,
                                           const std::string& clipPath, float volume, bool loop) {
    GameObject& holder = GameObject::Create(name);
    holder.transform().SetParent(&parent.transform(), false);
    auto& source = holder.AddComponent<AudioSource>();
    source.SetClip(Resources::LoadAsset<AudioClip>(clipPath));
    source.SetVolume(volume);
    source.SetLoop(loop);
    // Loops start by themselves, while a cue stays silent until the caller plays it through the
    // returned source.
    source.SetPlayOnAwake(loop);
    return source;
}
