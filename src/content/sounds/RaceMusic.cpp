#include "content/sounds/RaceMusic.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "content/sounds/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace {

using Wave = SoundSynth::Wave;

// What makes one track: its tempo, key, chords and the voices it uses.
struct Style {
    const char* name;
    float bpm;
    int key;             // note of the tonic, bass octave
    int chords[4][3];    // semitones above the key of each chord's tones, two bars per chord
    int arpeggio[8];     // which chord tone (0..2, 3..5 an octave up) each sixteenth of a half bar plays
    Wave lead;           // the lead's tone colour
    bool fourOnTheFloor; // a kick on every beat (else on 1 and 3 with a push before 3)
    std::uint32_t seed;
};

const Style kStyles[3] = {
    {"RaceTrack1",
     128,
     45,
     {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}},
     {0, 1, 2, 3, 2, 1, 0, 1},
     Wave::EPiano,
     true,
     11},
    {"RaceTrack2",
     140,
     40,
     {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -2, 2}},
     {0, 2, 3, 2, 4, 2, 3, 1},
     Wave::Brass,
     false,
     23},
    {"RaceTrack3",
     120,
     43,
     {{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {2, 5, 9}},
     {0, 1, 2, 1, 3, 1, 2, 1},
     Wave::Marimba,
     true,
     37},
};

SoundSynth::Note Tone(float start, float length, float hz, Wave wave, float amplitude, float decay,
                      float attack = 0.004f, float release = 0.04f) {
    SoundSynth::Note n;
    n.start = start;
    n.length = length;
    n.frequency = hz;
    n.wave = wave;
    n.amplitude = amplitude;
    n.envelope.attack = attack;
    n.envelope.decay = decay;
    n.envelope.sustain = decay > 0 ? 0.0f : 1.0f;
    n.envelope.release = release;
    return n;
}

float ChordTone(const Style& style, int chord, int index, int octave) {
    int tone = style.chords[chord][index % 3] + 12 * (index / 3);
    return SoundSynth::Hz(style.key + tone + 12 * octave);
}

// One track being made, a bar at a time, so that the making can be spread over frames where it has to share
// the frame loop's thread (a page); made in one go it is the same track.
class TrackRender {
public:
    explicit TrackRender(const Style& style)
        : style(style), beat(60.0f / style.bpm),
          bars(static_cast<int>(std::lround(style.bpm / 4))), // about a minute of whole bars
          mix(SoundSynth::Silence(static_cast<float>(bars) * 4 * beat)) {
        hit.attack = 0.001f;
        hit.decay = 0.04f;
        hit.release = 0.03f;
    }

    // Whether every bar and the final mix are done.
    bool done() const { return stage_ == kDone; }
    // The next piece of work: one bar, then the echo, then the levels.
    void Step() {
        if (bar_ < bars) {
            Bar(bar_++);
        } else if (stage_ == kEcho) {
            SoundSynth::Echo(mix, beat * 0.75f, 0.3f, 3000, 0.18f, true);
            stage_ = kLevels;
        } else if (stage_ == kLevels) {
            SoundSynth::RemoveDc(mix);
            SoundSynth::Normalize(mix, -1, -14);
            stage_ = kDone;
        }
    }
    // The finished track (every remaining step is done first).
    std::shared_ptr<AudioClip> Clip() {
        while (!done())
            Step();
        return SoundSynth::ToClip(style.name, std::move(mix));
    }

private:
    void Bar(int bar) {
        const int chord = (bar / 2) % 4;
        // Drums and bass first, the full band, a breather with the drums thinned out, the full band again.
        const int section = bar * 4 / bars;
        const bool drums = section != 2 || bar % 2 == 1;
        const bool lead = section == 1 || section == 3;
        const bool pads = section >= 1;
        const float barStart = static_cast<float>(bar) * 4 * beat;

        for (int b = 0; b < 4; ++b) {
            const float t0 = barStart + static_cast<float>(b) * beat;
            if (drums && (style.fourOnTheFloor || b % 2 == 0)) {
                SoundSynth::Note kick = Tone(t0, 0.3f, 150, Wave::Sine, 0.9f, 0.09f, 0.001f);
                kick.glideTo = 48;
                kick.glideTime = 0.06f;
                SoundSynth::AddNote(mix, kick, true);
            }
            if (drums && !style.fourOnTheFloor && b == 1) {
                SoundSynth::Note push = Tone(t0 + beat * 0.5f, 0.25f, 140, Wave::Sine, 0.7f, 0.08f, 0.001f);
                push.glideTo = 48;
                push.glideTime = 0.05f;
                SoundSynth::AddNote(mix, push, true);
            }
            if (drums && b % 2 == 1) {
                SoundSynth::AddNoiseSweep(mix, t0, 0.2f, 2400, 1500, 0.7f, 0.55f, hit,
                                          style.seed + static_cast<std::uint32_t>(bar * 4 + b));
                SoundSynth::AddNote(mix, Tone(t0, 0.15f, 185, Wave::Sine, 0.3f, 0.05f, 0.001f), true);
            }
            for (int half = 0; drums && half < 2; ++half) {
                SoundSynth::Envelope tick = hit;
                tick.decay = half == 1 ? 0.02f : 0.012f;
                SoundSynth::AddNoiseSweep(mix, t0 + static_cast<float>(half) * beat * 0.5f, 0.06f, 9000, 8000,
                                          2, half == 1 ? 0.22f : 0.12f, tick,
                                          style.seed * 7 +
                                              static_cast<std::uint32_t>(bar * 8 + b * 2 + half));
            }
            // Bass on every eighth: the chord's root, up an octave on the off-beats.
            for (int half = 0; half < 2; ++half) {
                float hz = ChordTone(style, chord, 0, half == 1 ? 1 : 0);
                if (style.chords[chord][0] > 4) hz *= 0.5f;
                SoundSynth::AddNote(mix,
                                    Tone(t0 + static_cast<float>(half) * beat * 0.5f, beat * 0.5f, hz,
                                         Wave::Bass, 0.5f, beat * 0.3f),
                                    true);
            }
        }
        if (pads && bar % 2 == 0) {
            for (int tone = 0; tone < 3; ++tone)
                SoundSynth::AddNote(mix,
                                    Tone(barStart, 8 * beat, ChordTone(style, chord, tone, 2), Wave::Triangle,
                                         0.07f, 0, beat * 1.5f, beat),
                                    true);
        }
        if (lead) {
            const float sixteenth = beat / 4;
            for (int step = 0; step < 16; ++step)
                SoundSynth::AddNote(mix,
                                    Tone(barStart + static_cast<float>(step) * sixteenth, sixteenth * 1.8f,
                                         ChordTone(style, chord, style.arpeggio[step % 8], 3), style.lead,
                                         0.14f, sixteenth * 0.6f),
                                    true);
        }
    }

    const Style& style;
    const float beat;
    const int bars;
    std::vector<float> mix;
    SoundSynth::Envelope hit;
    enum Stage { kEcho, kLevels, kDone };
    int bar_ = 0;
    Stage stage_ = kEcho;
};

std::shared_ptr<AudioClip> Render(const Style& style) {
    return TrackRender(style).Clip();
}

} // namespace

std::shared_ptr<AudioClip> RaceMusic::Track(int i) {
    return Render(kStyles[i]);
}

#ifdef __EMSCRIPTEN__
namespace {
// A page has no threads: the tracks are made a bar at a time in the frames' spare time (MakeSome), from the
// office on; a race that comes first finishes them at once.
struct PageTracks {
    std::vector<std::unique_ptr<TrackRender>> renders;
    std::vector<std::shared_ptr<AudioClip>> clips;
};
PageTracks& Page() {
    static PageTracks tracks;
    return tracks;
}
} // namespace

void RaceMusic::Register() {
    PageTracks& page = Page();
    if (!page.renders.empty() || !page.clips.empty()) return;
    for (const Style& style : kStyles)
        page.renders.push_back(std::make_unique<TrackRender>(style));
}

bool RaceMusic::MakeSome(double seconds) {
    Register();
    PageTracks& page = Page();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (auto& render : page.renders)
        while (!render->done() && std::chrono::steady_clock::now() < end)
            render->Step();
    for (auto& render : page.renders)
        if (!render->done()) return false;
    return true;
}

std::vector<std::shared_ptr<AudioClip>> RaceMusic::Tracks() {
    Register();
    PageTracks& page = Page();
    if (page.clips.empty()) {
        for (auto& render : page.renders)
            page.clips.push_back(render->Clip());
        page.renders.clear();
    }
    for (int i = 0; i < 3; ++i)
        Resources::RegisterAsset<AudioClip>(kTracks[i], page.clips[static_cast<size_t>(i)]);
    return page.clips;
}
#else
namespace {
// The tracks, made once per process on worker threads while the game starts and the office is played.
std::shared_future<std::vector<std::shared_ptr<AudioClip>>>& Synthesis() {
    static std::shared_future<std::vector<std::shared_ptr<AudioClip>>> tracks;
    return tracks;
}
} // namespace

void RaceMusic::Register() {
    if (Synthesis().valid()) return;
    Synthesis() = std::async(std::launch::async, [] {
                      return SoundSynth::MakeAll(
                          {[] { return Track(0); }, [] { return Track(1); }, [] { return Track(2); }});
                  }).share();
}

std::vector<std::shared_ptr<AudioClip>> RaceMusic::Tracks() {
    Register();
    // Registered here, on the frame loop's thread, and again after the registry was cleared.
    const std::vector<std::shared_ptr<AudioClip>>& tracks = Synthesis().get();
    for (int i = 0; i < 3; ++i)
        Resources::RegisterAsset<AudioClip>(kTracks[i], tracks[static_cast<size_t>(i)]);
    return tracks;
}

bool RaceMusic::MakeSome(double) {
    return true; // made on worker threads
}
#endif
