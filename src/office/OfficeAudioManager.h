#pragma once
// The sounds of the office scene: interface cues, room ambience and music.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSource;

// Player of the office's own cues (construction, purchase, room and panel changes, paging), owner of the
// four room ambience loops and the office music. One per office scene: it goes with its scene, and the next
// office scene brings a fresh one.
class OfficeAudioManager : public Behaviour {
public:
    // The construction cue of an upgrade; set on the scene object.
    Ref<AudioSource> construction;
    // The purchase cue of upgrades and cars; set on the scene object.
    Ref<AudioSource> buyUpgrade;
    // A car-choice cue; muted and unmuted with the others, though no screen plays it.
    Ref<AudioSource> selectVehicle;
    // The cue of changing room; set on the scene object.
    Ref<AudioSource> selectRoom;
    // The cue of opening an office screen; set on the scene object.
    Ref<AudioSource> showPanel;
    // The cue of closing an office screen; set on the scene object.
    Ref<AudioSource> hidePanel;
    // The cue of paging through upgrades, missions and cars; set on the scene object.
    Ref<AudioSource> listUpgrade;
    // The office room's ambience loop; set on the scene object.
    Ref<AudioSource> officeAmbience;
    // The tofu production room's ambience loop; set on the scene object.
    Ref<AudioSource> tofuAmbience;
    // The storage room's ambience loop; set on the scene object.
    Ref<AudioSource> storageAmbience;
    // The garage's ambience loop; set on the scene object.
    Ref<AudioSource> garageAmbience;
    // The office music; set on the scene object.
    Ref<AudioSource> officeMusic;

    // The office scene's instance.
    static inline Ref<OfficeAudioManager> instance;

    // Becomes the instance and mutes cues and ambience when sound is off and the music when music is off (or
    // destroys its object when an instance exists).
    void Awake() override;
    // A manager leaving with its office scene hands the place to the next office scene's manager.
    void OnDestroy() override;

    // Plays the construction cue from its start.
    static void PlayConstruction();
    // Plays the purchase cue from its start.
    static void PlayBuyUpgrade();
    // Plays the room change cue from its start.
    static void PlaySelectRoom();
    // Plays the screen opening cue from its start.
    static void PlayShowPanel();
    // Plays the screen closing cue from its start.
    static void PlayHidePanel();
    // Plays the paging cue from its start.
    static void PlayListUpgrade();
    // Unmutes the seven cues and four ambience loops when `s` is true, mutes them when false.
    static void SetSoundStatus(bool s);
    // Unmutes the office music when `s` is true, mutes it when false.
    static void SetMusicStatus(bool s);

    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    void MuteSounds(bool mute);
    void MuteMusic(bool mute);
    static void PlayFromStart(Ref<AudioSource> OfficeAudioManager::*cue);
};
