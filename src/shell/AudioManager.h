#pragma once
// The interface sound cues that every scene shares.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSource;

// Long-lived player of the cues heard in every scene: running a mission, button clicks and the two ad
// rewards. One instance lives for the whole run of the application; a second copy destroys itself.
class AudioManager : public Behaviour {
public:
    // The cue of running a mission; set on the scene object.
    Ref<AudioSource> startMission;
    // The button click; set on the scene object.
    Ref<AudioSource> buttonClick;
    // The cue of the missions ad reward; set on the scene object.
    Ref<AudioSource> getMissionsAdReward;
    // The cue of the production speed-up ad reward; set on the scene object.
    Ref<AudioSource> speedUpTofuProduction;

    // The one live instance.
    static inline Ref<AudioManager> instance;

    // Becomes the one instance, mutes the four cues when sound is off and survives scene loads (or destroys
    // its object when an instance exists).
    void Awake() override;

    // Plays the mission start cue from its start.
    static void PlayStartMission();
    // Plays the button click from its start.
    static void PlayButonClick();
    // Plays the missions ad reward cue from its start.
    static void PlayGetMissionsAdReward();
    // Plays the production speed-up ad reward cue from its start.
    static void PlaySpeedUpTofuProduction();
    // Unmutes the four cues when `s` is true, mutes them when false.
    static void SetSoundStatus(bool s);

    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    void MuteCues(bool mute);
    static void PlayFromStart(Ref<AudioSource> AudioManager::*cue);
};
