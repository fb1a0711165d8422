/*
 * Synthesises six short one-shot effects and puts them in the resource registry. Each recipe mixes
 * tones or filtered noise into a silent buffer of its own and hands it to SoundSynth::EffectClip,
 * which fades the edges and sets the final level, so the amplitudes in a recipe matter only
 * relative to each other. The first registration makes the clips in parallel; later ones reuse
 * them.
 */
#include "content/sounds/RaceSounds.h"

#include <vector>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace {
using Wave = SoundSynth::Wave;
} // namespace

std::shared_ptr<AudioClip> RaceSounds::Coin() {
    auto samples = SoundSynth::Silence(0.34f);
    SoundSynth::AddNote(samples, SoundSynth::Tone(0, 0.12f, 88, Wave::Bell, 0.5f, 0.05f));
    SoundSynth::AddNote(samples, SoundSynth::Tone(0.07f, 0.27f, 93, Wave::Bell, 0.6f, 0.09f));
    return SoundSynth::EffectClip("Coin", samples);
}

std::shared_ptr<AudioClip> RaceSounds::Star() {
    auto samples = SoundSynth::Silence(0.8f);
    // Each tone starts 0.06 s after the one before and is shorter by as much, so all five stop
    // together at 0.8 s.
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        SoundSynth::AddNote(
            samples, SoundSynth::Tone(0.06f * static_cast<float>(i), 0.8f - 0.06f * static_cast<float>(i),
                                      notes[i], Wave::Bell, 0.35f + 0.05f * static_cast<float>(i), 0.12f));
    return SoundSynth::EffectClip("Star", samples);
}

std::shared_ptr<AudioClip> RaceSounds::Throw() {
    auto samples = SoundSynth::Silence(0.5f);
    SoundSynth::Envelope swell;
    swell.attack = 0.18f;
    swell.release = 0.25f;
    // Air rushing past the box, rising as it flies away.
    SoundSynth::AddNoiseSweep(samples, 0, 0.48f, 350, 2800, 1.6f, 0.8f, swell, 0x7011u);
    return SoundSynth::EffectClip("TofuBoxThrow", samples, -16);
}

std::shared_ptr<AudioClip> RaceSounds::CounterAlarm() {
    auto samples = SoundSynth::Silence(0.44f);
    // With a decay of 0 the tones hold their level until the release, which makes them beeps
    // rather than struck notes.
    SoundSynth::AddNote(samples, SoundSynth::Tone(0, 0.14f, 81, Wave::Brass, 0.5f, 0, 0.03f));
    SoundSynth::AddNote(samples, SoundSynth::Tone(0.18f, 0.22f, 86, Wave::Brass, 0.5f, 0, 0.05f));
    return SoundSynth::EffectClip("CounterAlarm", samples);
}

std::shared_ptr<AudioClip> RaceSounds::Delivered() {
    auto samples = SoundSynth::Silence(1.2f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        float start = 0.1f * static_cast<float>(i);
        // The last pair would end at 1.3 s, so AddNote cuts it at the buffer's 1.2 s; by then the
        // marimba tone has decayed to about a tenth.
        float length = i == 3 ? 1.0f : 0.35f;
        SoundSynth::AddNote(samples,
                            SoundSynth::Tone(start, length, notes[i], Wave::Marimba, 0.5f, length * 0.4f));
        SoundSynth::AddNote(samples,
                            SoundSynth::Tone(start, length, notes[i] + 12, Wave::Bell, 0.15f, length * 0.3f));
    }
    return SoundSynth::EffectClip("Delivered", samples);
}

std::shared_ptr<AudioClip> RaceSounds::Missed() {
    auto samples = SoundSynth::Silence(1.05f);
    const int notes[] = {67, 63, 58};
    for (int i = 0; i < 3; ++i) {
        SoundSynth::Note n = SoundSynth::Tone(0.18f * static_cast<float>(i), i == 2 ? 0.8f : 0.2f, notes[i],
                                              Wave::Brass, 0.5f);
        // The last tone sags.
        if (i == 2) {
            // A fall to 0.85 of the frequency is about 2.8 semitones, spread evenly over 0.6 s.
            n.glideTo = n.frequency * 0.85f;
            n.glideTime = 0.6f;
        }
        SoundSynth::AddNote(samples, n);
    }
    return SoundSynth::EffectClip("Missed", samples);
}

void RaceSounds::Register() {
    // Made once per process; registered again after the registry was cleared.
    static const std::vector<std::shared_ptr<AudioClip>> clips =
        SoundSynth::MakeAll({Coin, Star, Throw, CounterAlarm, Delivered, Missed});
    // The paths must stay in the order of the recipes above, as clips[i] is registered under
    // paths[i].
    const char* paths[] = {kCoin, kStar, kThrow, kCounterAlarm, kDelivered, kMissed};
    for (int i = 0; i < 6; ++i)
        Resources::RegisterAsset<AudioClip>(paths[i], clips[i]);
}
