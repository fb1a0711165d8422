/*
 * Builds one object that carries the office audio manager and a sound source for each of its
 * fields. Short cues and looping sounds go through two small helpers that differ only in volume
 * and looping, and the manager keeps the sources they return. Nothing is started here.
 */
#include "content/office/OfficeAudio.h"

#include "content/sounds/InterfaceSounds.h"
#include "office/OfficeAudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace OfficeAudio {

namespace {
// The rooms hum quietly under everything; the music sits between them and the cues.
constexpr float kAmbienceVolume = 0.4f;
// Above the ambience's 0.4, so the music stays in front of the room hum.
constexpr float kMusicVolume = 0.5f;
} // namespace

GameObject& Create() {
    // Registration comes before the sources, which refer to their clips by the InterfaceSounds
    // names.
    InterfaceSounds::Register();
    GameObject& object = GameObject::Create("OfficeAudioManager");
    auto& office = object.AddComponent<OfficeAudioManager>();
    // Cues pass no volume or loop flag and so take the defaults of CreateSource.
    auto cue = [&](const char* name, const char* clip) -> AudioSource& {
        return InterfaceSounds::CreateSource(object, name, clip);
    };
    // The last argument makes the source loop, as ambience and music must run on without a gap in
    // the scene.
    auto loop = [&](const char* name, const char* clip, float volume) -> AudioSource& {
        return InterfaceSounds::CreateSource(object, name, clip, volume, true);
    };
    office.construction = cue("construction", InterfaceSounds::kConstruction);
    office.buyUpgrade = cue("buyUpgrade", InterfaceSounds::kBuyUpgrade);
    office.selectVehicle = cue("selectVehicle", InterfaceSounds::kSelectVehicle);
    office.selectRoom = cue("selectRoom", InterfaceSounds::kSelectRoom);
    office.showPanel = cue("showPanel", InterfaceSounds::kShowPanel);
    office.hidePanel = cue("hidePanel", InterfaceSounds::kHidePanel);
    office.listUpgrade = cue("listUpgrade", InterfaceSounds::kListUpgrade);
    office.officeAmbience = loop("officeAmbience", InterfaceSounds::kOfficeAmbience, kAmbienceVolume);
    office.tofuAmbience = loop("tofuAmbience", InterfaceSounds::kTofuAmbience, kAmbienceVolume);
    office.storageAmbience = loop("storageAmbience", InterfaceSounds::kStorageAmbience, kAmbienceVolume);
    office.garageAmbience = loop("garageAmbience", InterfaceSounds::kGarageAmbience, kAmbienceVolume);
    office.officeMusic = loop("officeMusic", InterfaceSounds::kOfficeMusic, kMusicVolume);
    return object;
}

} // namespace OfficeAudio
