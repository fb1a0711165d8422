/*
 * Keeps a source's play state and position in clip frames, independent of the mixer. Advance moves
 * the position by elapsed time, while Play, Stop and seeks also raise seekVersion_, which tells
 * the mixer to drop its own position and take this one. Going live registers the source with
 * AudioSystem, and it must be unregistered when that ends because the registry holds plain
 * pointers.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

float AudioSource::time() const {
    return clip_ ? static_cast<float>(position_ / clip_->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    Seek(static_cast<double>(seconds) * clip_->frequency());
}

void AudioSource::SetTimeSamples(int samples) {
    Seek(samples);
}

void AudioSource::Seek(double frames) {
    double end = clip_ ? clip_->samples() : 0;
    position_ = std::clamp(frames, 0.0, end);
    ++seekVersion_;
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // A paused source still counts as playing_, so Play restarts it; UnPause is the way to resume.
    if (playing_) position_ = 0;
    // Backwards play starts from the end of the clip.
    if (pitch_ < 0 && position_ <= 0) position_ = clip_->samples();
    playing_ = true;
    paused_ = false;
    ++seekVersion_;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    ++seekVersion_;
}

void AudioSource::Advance(double seconds) {
    if (!playing_ || paused_ || !clip_) return;
    double frames = clip_->samples();
    // For example, 0.02 s of a 48000 Hz clip at pitch 1.5 adds 1440 frames.
    position_ += seconds * clip_->frequency() * pitch_;
    if (position_ >= frames || position_ < 0) {
        if (loop_ && frames > 0) {
            position_ = std::fmod(position_, frames);
            if (position_ < 0) position_ += frames;
        } else {
            playing_ = false;
            position_ = 0;
        }
    }
}

void AudioSource::OnLiveChanged(bool live) {
    if (live) {
        AudioSystem::Register(*this);
        // Play checks isActiveAndEnabled() and does nothing without a clip.
        if (playOnAwake_) Play();
    } else {
        Stop();
        AudioSystem::Unregister(*this);
    }
}
