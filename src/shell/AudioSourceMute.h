#pragma once
// Silences one sound source when sound is off.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSource;

// Put beside a sound source that no sound manager looks after: when the object is created with sound off,
// the source is muted for the life of its scene. It never unmutes.
class AudioSourceMute : public Behaviour {
public:
    // The sound source on the same object, fetched when sound is off at creation.
    Ref<AudioSource> aSource;

    // Mutes the object's sound source when sound is off.
    void Awake() override;
};
