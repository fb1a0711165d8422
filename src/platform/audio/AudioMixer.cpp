/*
 * Mixes the newest published snapshot into clamped stereo, resampling each voice to the output
 * rate. Three snapshots rotate by index between the publishing and the rendering side, so a
 * snapshot is never filled while it is being read. Play positions live on in mixing_ between
 * renders and follow the published position only when a voice is new or its seekVersion changed.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer() {
    mixing_.reserve(256);
    for (auto& s : snapshots_)
        s.voices.reserve(64);
}

AudioMixer::Snapshot& AudioMixer::BeginPublish() {
    Snapshot& s = snapshots_[back_];
    s.voices.clear();
    return s;
}

void AudioMixer::Publish() {
    // The low two bits are a snapshot index, kFresh marks it unread. With back_ 0 and middle_ 1,
    // middle_ becomes 4 and back_ becomes 1; an unread snapshot simply comes back to be
    // overwritten.
    back_ = middle_.exchange(static_cast<uint8_t>(back_ | kFresh)) & 3;
}

void AudioMixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * kOutputChannels, 0.0f);
    // Without the kFresh test a render with nothing new would swap an older state back in.
    if (middle_.load() & kFresh) front_ = middle_.exchange(front_) & 3;
    const Snapshot& s = snapshots_[front_];

    for (auto& m : mixing_)
        m.seen = false;
    for (const Voice& v : s.voices) {
        auto it =
            std::find_if(mixing_.begin(), mixing_.end(), [&](const MixVoice& m) { return m.id == v.id; });
        if (it == mixing_.end()) {
            mixing_.push_back({v.id, v.seekVersion, v.position, false, true});
            // push_back may have moved the elements, so the iterator is taken anew.
            it = mixing_.end() - 1;
        } else if (it->seekVersion != v.seekVersion) {
            // The game moved the play position (play, seek): follow it. Otherwise the mixer keeps its own,
            // continuous position so the sound never jumps.
            *it = {v.id, v.seekVersion, v.position, false, true};
        }
        MixVoice& m = *it;
        m.seen = true;
        // A finished voice stays listed while it is published, otherwise the next render would add
        // it again and replay it.
        if (m.finished || !v.running || s.masterPause || !v.buffer || v.frames <= 0) continue;

        const float* data = v.buffer->data();
        // A 24000 Hz clip at pitch 1 advances 0.5 clip frames per output frame.
        double step = static_cast<double>(v.frequency) / kOutputRate * v.pitch;
        float gain = v.gain * s.masterVolume;
        double end = v.frames;
        for (int i = 0; i < frames; ++i) {
            if (m.position >= end || m.position < 0) {
                if (!v.loop) {
                    m.finished = true;
                    break;
                }
                m.position = std::fmod(m.position, end);
                // fmod keeps the sign: at -3 in a clip of 100 frames, playback goes on at 97.
                if (m.position < 0) m.position += end;
            }
            // Linear interpolation between neighbouring frames: resampling for pitch and clip rate.
            int a = static_cast<int>(m.position);
            int b = a + 1 < v.frames ? a + 1 : (v.loop ? 0 : a);
            float t = static_cast<float>(m.position - a);
            float left, right;
            if (v.channels == 1) {
                left = right = data[a] + (data[b] - data[a]) * t;
            } else {
                const float* fa = data + static_cast<ptrdiff_t>(a) * v.channels;
                const float* fb = data + static_cast<ptrdiff_t>(b) * v.channels;
                left = fa[0] + (fb[0] - fa[0]) * t;
                right = fa[1] + (fb[1] - fa[1]) * t;
            }
            if (gain > 0) {
                out[2 * i] += left * gain;
                out[2 * i + 1] += right * gain;
            }
            // Advances at zero gain too, so a muted sound keeps its place.
            m.position += step;
        }
    }
    std::erase_if(mixing_, [](const MixVoice& m) { return !m.seen; });
    for (int i = 0; i < frames * kOutputChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
