#include "office/OfficeAudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "state/VarKeeper.h"

void OfficeAudioManager::Awake() {
    if (instance) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    MuteSounds(!VarKeeper::GetSoundStatus());
    MuteMusic(!VarKeeper::GetMusicStatus());
}

void OfficeAudioManager::OnDestroy() {
    // The old office is torn down before the new one is built, but its objects are freed only at the end of
    // the frame: without letting go here, an office reloaded straight after itself would find the old
    // manager still in place, destroy its own, and be left silent once the old one is freed.
    if (instance == this) instance.reset();
}

void OfficeAudioManager::MuteSounds(bool mute) {
    for (const Ref<AudioSource>* sound :
         {&construction, &buyUpgrade, &selectVehicle, &selectRoom, &showPanel, &hidePanel, &listUpgrade,
          &officeAmbience, &tofuAmbience, &storageAmbience, &garageAmbience})
        if (AudioSource* source = sound->get()) source->SetMute(mute);
}

void OfficeAudioManager::MuteMusic(bool mute) {
    if (AudioSource* source = officeMusic.get()) source->SetMute(mute);
}

void OfficeAudioManager::PlayFromStart(Ref<AudioSource> OfficeAudioManager::*cue) {
    // Outside the office (a car bought by another screen, a test without the scene) there is no instance and
    // nothing to hear.
    OfficeAudioManager* manager = instance.get();
    if (!manager) return;
    if (AudioSource* source = (manager->*cue).get()) {
        source->SetTimeSamples(0);
        source->Play();
    }
}

void OfficeAudioManager::PlayConstruction() {
    PlayFromStart(&OfficeAudioManager::construction);
}

void OfficeAudioManager::PlayBuyUpgrade() {
    PlayFromStart(&OfficeAudioManager::buyUpgrade);
}

void OfficeAudioManager::PlaySelectRoom() {
    PlayFromStart(&OfficeAudioManager::selectRoom);
}

void OfficeAudioManager::PlayShowPanel() {
    PlayFromStart(&OfficeAudioManager::showPanel);
}

void OfficeAudioManager::PlayHidePanel() {
    PlayFromStart(&OfficeAudioManager::hidePanel);
}

void OfficeAudioManager::PlayListUpgrade() {
    PlayFromStart(&OfficeAudioManager::listUpgrade);
}

void OfficeAudioManager::SetSoundStatus(bool s) {
    if (OfficeAudioManager* manager = instance.get()) manager->MuteSounds(!s);
}

void OfficeAudioManager::SetMusicStatus(bool s) {
    if (OfficeAudioManager* manager = instance.get()) manager->MuteMusic(!s);
}

void OfficeAudioManager::ResetStatics() {
    instance.reset();
}
