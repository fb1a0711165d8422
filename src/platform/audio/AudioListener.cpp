/*
 * Holds the master volume and pause flag as one file-wide state, so both can be read and changed
 * even when no listener exists.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

namespace {
float masterVolume = 1;
bool paused = false;
} // namespace

float AudioListener::volume() {
    return masterVolume;
}
void AudioListener::SetVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    return paused;
}
void AudioListener::SetPause(bool pause) {
    paused = pause;
}

void AudioListener::Reset() {
    masterVolume = 1;
    paused = false;
}
