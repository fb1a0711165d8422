/*
 * Keeps the four room loops playing together and mixes them by volume alone, so a change of room
 * is a crossfade and no loop restarts. The room on show is asked for anew each frame, so the panel
 * need not announce a change.
 */
#include "office/OfficeAmbience.h"

#include "office/OfficeAudioManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace {
// The loops in room order: 1 office, 2 tofu production, 3 storage, 4 garage.
Ref<AudioSource> OfficeAudioManager::*const kLoops[] = {
    &OfficeAudioManager::officeAmbience, &OfficeAudioManager::tofuAmbience,
    &OfficeAudioManager::storageAmbience, &OfficeAudioManager::garageAmbience};

int ShownRoom(const Ref<UIOfficeRoomsPanel>& rooms) {
    return rooms ? rooms->GetActiveRoom() : 1;
}
} // namespace

void OfficeAmbience::Start() {
    OfficeAudioManager* audio = OfficeAudioManager::instance.get();
    if (!audio) return;
    if (AudioSource* music = audio->officeMusic.get()) music->Play();
    for (int room = 1; room <= 4; ++room) {
        if (AudioSource* loop = (audio->*kLoops[room - 1]).get()) {
            loop->SetVolume(room == ShownRoom(roomsPanel) ? roomVolume : 0.0f);
            loop->Play();
        }
    }
}

void OfficeAmbience::Update() {
    OfficeAudioManager* audio = OfficeAudioManager::instance.get();
    if (!audio) return;
    // Unscaled time keeps the fade going while game time is slowed or stopped. With the default
    // values, 0.4 of volume at 0.8 per second takes half a second.
    const float step = fadeSpeed * Time::unscaledDeltaTime();
    for (int room = 1; room <= 4; ++room) {
        if (AudioSource* loop = (audio->*kLoops[room - 1]).get()) {
            const float target = room == ShownRoom(roomsPanel) ? roomVolume : 0.0f;
            if (loop->volume() != target) loop->SetVolume(Mathf::MoveTowards(loop->volume(), target, step));
        }
    }
}
