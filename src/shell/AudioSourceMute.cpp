/*
 * Mutes the object's own source once, in Awake; with sound on, aSource stays unset.
 */
#include "shell/AudioSourceMute.h"

#include "platform/audio/AudioSource.h"
#include "state/VarKeeper.h"

void AudioSourceMute::Awake() {
    if (VarKeeper::GetSoundStatus()) return;
    aSource = GetComponent<AudioSource>();
    if (AudioSource* source = aSource.get()) source->SetMute(true);
}
