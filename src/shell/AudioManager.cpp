/*
 * Plays four shared cues through a single instance that outlives scene changes. The static play
 * methods pass a member pointer to PlayFromStart, which finds that cue on the instance. Muting
 * acts on the sources themselves, so the play methods never check the sound setting.
 */
#include "shell/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "state/VarKeeper.h"

void AudioManager::Awake() {
    if (instance) {
        Object::Destroy(gameObject());
        // Leaves before the lines below, so the first instance stays registered and the copy
        // changes no mute state.
        return;
    }
    MuteCues(!VarKeeper::GetSoundStatus());
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void AudioManager::MuteCues(bool mute) {
    // Cues left unset on the scene object are skipped.
    for (const Ref<AudioSource>* cue :
         {&startMission, &buttonClick, &getMissionsAdReward, &speedUpTofuProduction})
        if (AudioSource* source = cue->get()) source->SetMute(mute);
}

void AudioManager::PlayFromStart(Ref<AudioSource> AudioManager::*cue) {
    // Screens call the cues through the class; before the start-up scene made the instance there is nothing
    // to hear.
    AudioManager* manager = instance.get();
    if (!manager) return;
    if (AudioSource* source = (manager->*cue).get()) {
        source->SetTimeSamples(0);
        source->Play();
    }
}

void AudioManager::PlayStartMission() {
    PlayFromStart(&AudioManager::startMission);
}

void AudioManager::PlayButonClick() {
    PlayFromStart(&AudioManager::buttonClick);
}

void AudioManager::PlayGetMissionsAdReward() {
    PlayFromStart(&AudioManager::getMissionsAdReward);
}

void AudioManager::PlaySpeedUpTofuProduction() {
    PlayFromStart(&AudioManager::speedUpTofuProduction);
}

void AudioManager::SetSoundStatus(bool s) {
    // Without an instance this does nothing; Awake reads the status from VarKeeper later.
    if (AudioManager* manager = instance.get()) manager->MuteCues(!s);
}

void AudioManager::ResetStatics() {
    instance.reset();
}
