/*
 * Synthesises four one-shot effects and two loops and puts them in the resource registry. The
 * one-shots end in SoundSynth::EffectClip, which fades their edges; the loops instead add their
 * notes with wrapping and run only the low cut and the level step, since faded edges would be
 * heard as a dip at each repeat. Registration makes the clips one after another on the calling
 * thread the first time and reuses them afterwards.
 */
#include "content/sounds/ResultsSounds.h"

#include <utility>
#include <vector>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace {
using Wave = SoundSynth::Wave;
} // namespace

std::shared_ptr<AudioClip> ResultsSounds::Finish() {
    auto samples = SoundSynth::Silence(2.0f);
    // Da-da-da-daaa: G C E, then the held C major chord.
    const int lead[] = {67, 72, 76};
    // Each lead tone overlaps the next by 0.03 s, and the third ends at 0.26 + 0.16 = 0.42 s, just
    // where the chord comes in.
    for (int i = 0; i < 3; ++i)
        SoundSynth::AddNote(
            samples, SoundSynth::Tone(0.13f * static_cast<float>(i), 0.16f, lead[i], Wave::Brass, 0.45f));
    for (int note : {72, 76, 79, 84}) {
        SoundSynth::Note n = SoundSynth::Tone(0.42f, 1.5f, note, Wave::Brass, 0.3f, 0.9f, 0.4f);
        // Tone leaves the sustain at 0, which would let the chord die away; at 0.35 it is held
        // until the release.
        n.envelope.sustain = 0.35f;
        n.vibratoHz = 5.5f;
        n.vibratoDepth = 0.12f;
        SoundSynth::AddNote(samples, n);
    }
    SoundSynth::AddNote(samples, SoundSynth::Tone(0.42f, 1.5f, 48, Wave::Bass, 0.5f, 0.7f, 0.4f));
    SoundSynth::AddNote(samples, SoundSynth::Tone(0.42f, 1.2f, 96, Wave::Bell, 0.12f, 0.3f));
    return SoundSynth::EffectClip("RaceFinish", samples, -13);
}

std::shared_ptr<AudioClip> ResultsSounds::FinishWaiting() {
    // Four bars of a relaxed I - vi - IV - V pattern, one second each, written around the loop's seam.
    auto samples = SoundSynth::Silence(4.0f);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int bass[4] = {36, 33, 29, 31};
    for (int bar = 0; bar < 4; ++bar) {
        float start = static_cast<float>(bar);
        SoundSynth::AddNote(samples, SoundSynth::Tone(start, 0.95f, bass[bar], Wave::Bass, 0.35f, 0.5f, 0.2f),
                            true);
        for (int beat = 0; beat < 4; ++beat) {
            // The fourth beat takes the chord's middle note an octave up, so the first bar plays
            // 60, 64, 67, 76.
            int note = chords[bar][beat == 3 ? 1 : beat] + (beat == 3 ? 12 : 0);
            SoundSynth::AddNote(samples,
                                SoundSynth::Tone(start + 0.25f * static_cast<float>(beat), 0.45f, note,
                                                 Wave::EPiano, 0.22f, 0.25f, 0.15f),
                                true);
        }
    }
    // The last tone starts at 3.75 s and lasts 0.45 s, so its final 0.2 s are already mixed into
    // the start of the buffer here.
    SoundSynth::RemoveDc(samples);
    SoundSynth::Normalize(samples, -6, -24);
    return SoundSynth::ToClip("RaceFinishWaiting", std::move(samples));
}

std::shared_ptr<AudioClip> ResultsSounds::CounterTick() {
    // Four ticks in 0.24 s: a loop at about 17 ticks a second, brisk but not a buzz.
    auto samples = SoundSynth::Silence(0.24f);
    for (int i = 0; i < 4; ++i) {
        float start = 0.06f * static_cast<float>(i);
        // The pitch alternates between 98 and 96, and each tick is 0.045 s of its 0.06 s slot,
        // which leaves a short gap that keeps the ticks apart.
        SoundSynth::AddNote(
            samples, SoundSynth::Tone(start, 0.045f, i % 2 ? 96 : 98, Wave::Marimba, 0.5f, 0.012f, 0.01f),
            true);
    }
    SoundSynth::RemoveDc(samples);
    SoundSynth::Normalize(samples, -6, -20);
    return SoundSynth::ToClip("RewardCounter", std::move(samples));
}

std::shared_ptr<AudioClip> ResultsSounds::Total() {
    auto samples = SoundSynth::Silence(1.1f);
    for (int note : {79, 84, 88, 91})
        SoundSynth::AddNote(samples, SoundSynth::Tone(0, 1.05f, note, Wave::Bell, 0.35f, 0.35f, 0.2f));
    // The three sparkle tones enter at 0.05, 0.10 and 0.15 s, while the chord that starts at 0
    // still rings.
    const int sparkle[] = {96, 100, 103};
    for (int i = 0; i < 3; ++i)
        SoundSynth::AddNote(samples, SoundSynth::Tone(0.05f + 0.05f * static_cast<float>(i), 0.5f, sparkle[i],
                                                      Wave::Bell, 0.2f, 0.12f));
    return SoundSynth::EffectClip("RewardCounterTotal", samples);
}

std::shared_ptr<AudioClip> ResultsSounds::LevelUp() {
    auto samples = SoundSynth::Silence(1.4f);
    const int run[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i)
        SoundSynth::AddNote(samples, SoundSynth::Tone(0.06f * static_cast<float>(i), 0.22f, run[i],
                                                      Wave::Flute, 0.35f, 0.1f));
    // The octave enters at 0.38 s, before the last tone of the run ends at 0.52 s, so the run
    // flows into it.
    for (int note : {96, 84}) {
        SoundSynth::Note n = SoundSynth::Tone(0.38f, 1.0f, note, Wave::Bell, 0.35f, 0.45f, 0.3f);
        n.vibratoHz = 7;
        n.vibratoDepth = 0.1f;
        SoundSynth::AddNote(samples, n);
    }
    return SoundSynth::EffectClip("LevelUp", samples);
}

std::shared_ptr<AudioClip> ResultsSounds::BoxToss() {
    auto samples = SoundSynth::Silence(0.5f);
    // The swish is over at 0.26 s, shortly before the knock at 0.3 s.
    SoundSynth::Envelope swish;
    swish.attack = 0.08f;
    swish.release = 0.12f;
    SoundSynth::AddNoiseSweep(samples, 0, 0.26f, 700, 3200, 1.4f, 0.6f, swish, 0x70551u);
    // The box lands: a low, short knock.
    SoundSynth::Note knock = SoundSynth::Tone(0.3f, 0.16f, 45, Wave::Marimba, 0.7f, 0.04f, 0.04f);
    // The knock drops from 110 Hz to about 82 Hz in its first 0.1 s, which gives it weight.
    knock.glideTo = SoundSynth::Hz(40);
    knock.glideTime = 0.1f;
    SoundSynth::AddNote(samples, knock);
    return SoundSynth::EffectClip("ResultsBoxToss", samples, -15);
}

void ResultsSounds::Register() {
    // Made once per process; registered again after the registry was cleared.
    static const std::shared_ptr<AudioClip> clips[] = {Finish(), FinishWaiting(), CounterTick(),
                                                       Total(),  LevelUp(),       BoxToss()};
    // Paths and clips are paired by index, so both lists must keep the same order.
    const char* paths[] = {kFinish, kFinishWaiting, kCounterTick, kTotal, kLevelUp, kBoxToss};
    for (int i = 0; i < 6; ++i)
        Resources::RegisterAsset<AudioClip>(paths[i], clips[i]);
}
