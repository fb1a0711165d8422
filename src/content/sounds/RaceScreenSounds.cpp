/*
 * Builds one ten-second music loop from notes and puts it in the resource registry. The notes are
 * mixed into a silent buffer of exactly four bars; an echo, a low cut and a level step then run
 * over the whole buffer before it becomes a clip. Notes and echo both wrap round the end of the
 * buffer, so what rings past the last bar sounds on in the first.
 */
#include "content/sounds/RaceScreenSounds.h"

#include <vector>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

std::shared_ptr<AudioClip> RaceScreenSounds::RaceFinishWaiting() {
    const float beat = 60.0f / 96.0f;
    const float bar = 4 * beat;
    // A beat is 60 / 96 = 0.625 s and a bar 2.5 s, so the buffer is 10 s long and its length sets
    // the loop point.
    auto samples = SoundSynth::Silence(4 * bar);
    // C - Am - F - G, each chord struck on the first beat and again, softer, on the third.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {36, 33, 29, 31};
    for (int b = 0; b < 4; ++b) {
        const float start = bar * static_cast<float>(b);
        for (int hit = 0; hit < 2; ++hit) {
            for (int note : chords[b]) {
                SoundSynth::Note n;
                n.start = start + 2 * beat * static_cast<float>(hit);
                n.length = 2 * beat;
                n.frequency = SoundSynth::Hz(note);
                n.wave = SoundSynth::Wave::EPiano;
                n.amplitude = hit == 0 ? 0.22f : 0.14f;
                n.envelope.attack = 0.01f;
                n.envelope.decay = 0.9f;
                n.envelope.sustain = 0.3f;
                n.envelope.release = 0.2f;
                SoundSynth::AddNote(samples, n, true);
            }
        }
        SoundSynth::Note bass;
        bass.start = start;
        bass.length = bar - 0.05f;
        bass.frequency = SoundSynth::Hz(roots[b]);
        bass.wave = SoundSynth::Wave::Bass;
        bass.amplitude = 0.35f;
        bass.envelope.attack = 0.02f;
        bass.envelope.decay = 1.2f;
        bass.envelope.sustain = 0.4f;
        bass.envelope.release = 0.3f;
        SoundSynth::AddNote(samples, bass, true);
        // A soft bell on the off-beat keeps it moving.
        SoundSynth::Note bell;
        // In the last bar the bell starts at 9.69 s and lasts 0.625 s, so its final 0.31 s wrap to
        // the start of the loop.
        bell.start = start + 3.5f * beat;
        bell.length = beat;
        bell.frequency = SoundSynth::Hz(chords[b][2] + 12);
        bell.wave = SoundSynth::Wave::Bell;
        bell.amplitude = 0.08f;
        bell.envelope.decay = 0.3f;
        SoundSynth::AddNote(samples, bell, true);
    }
    // The echo must follow all the notes, as it first runs through the finished loop to pick up
    // the repeats of its end.
    SoundSynth::Echo(samples, 0.75f * beat, 0.3f, 3000, 0.25f, true);
    SoundSynth::RemoveDc(samples);
    SoundSynth::Normalize(samples, -1, -20);
    auto clip = SoundSynth::ToClip("RaceFinishWaiting", samples);
    return clip;
}

void RaceScreenSounds::Register() {
    // Made once per process; registered again after the registry was cleared.
    static const std::shared_ptr<AudioClip> waiting = RaceFinishWaiting();
    Resources::RegisterAsset<AudioClip>(kRaceFinishWaiting, waiting);
}
