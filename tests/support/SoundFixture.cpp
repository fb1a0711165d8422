#include "support/SoundFixture.h"

#include <cmath>
#include <vector>

#include "office/OfficeAudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "shell/AudioManager.h"
#include "state/CloudSaving.h"
#include "state/VarKeeper.h"

std::shared_ptr<AudioClip> TestTone(float seconds) {
    int frames = static_cast<int>(seconds * 48000);
    auto clip = AudioClip::Create("test tone", frames, 1, 48000);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = 0.5f * std::sin(static_cast<float>(i) * 0.0576f);
    clip->SetData(samples);
    return clip;
}

AudioSource& CreateTestSource(GameObject& parent, const std::string& name, bool loop) {
    GameObject& holder = GameObject::Create(name);
    holder.transform().SetParent(&parent.transform(), false);
    auto& source = holder.AddComponent<AudioSource>();
    source.SetClip(TestTone(loop ? 4.0f : 1.0f));
    source.SetLoop(loop);
    source.SetPlayOnAwake(false);
    return source;
}

AudioManager& CreateAudioManager() {
    World::Get().BeginBatch();
    GameObject& object = GameObject::Create("AudioManager");
    auto& manager = object.AddComponent<AudioManager>();
    manager.startMission = CreateTestSource(object, "startMission");
    manager.buttonClick = CreateTestSource(object, "buttonClick");
    manager.getMissionsAdReward = CreateTestSource(object, "getMissionsAdReward");
    manager.speedUpTofuProduction = CreateTestSource(object, "speedUpTofuProduction");
    World::Get().EndBatch();
    return manager;
}

OfficeAudioManager& CreateOfficeAudioManager() {
    World::Get().BeginBatch();
    GameObject& object = GameObject::Create("OfficeAudioManager");
    auto& manager = object.AddComponent<OfficeAudioManager>();
    manager.construction = CreateTestSource(object, "construction");
    manager.buyUpgrade = CreateTestSource(object, "buyUpgrade");
    manager.selectVehicle = CreateTestSource(object, "selectVehicle");
    manager.selectRoom = CreateTestSource(object, "selectRoom");
    manager.showPanel = CreateTestSource(object, "showPanel");
    manager.hidePanel = CreateTestSource(object, "hidePanel");
    manager.listUpgrade = CreateTestSource(object, "listUpgrade");
    manager.officeAmbience = CreateTestSource(object, "officeAmbience", true);
    manager.tofuAmbience = CreateTestSource(object, "tofuAmbience", true);
    manager.storageAmbience = CreateTestSource(object, "storageAmbience", true);
    manager.garageAmbience = CreateTestSource(object, "garageAmbience", true);
    manager.officeMusic = CreateTestSource(object, "officeMusic", true);
    World::Get().EndBatch();
    return manager;
}

void ResetSoundStatics() {
    AudioManager::ResetStatics();
    OfficeAudioManager::ResetStatics();
    VarKeeper::ResetStatics();
    CloudSaving::ResetStatics();
}

void SoundTest::SetUp() {
    EngineTest::SetUp();
    ResetSoundStatics();
}

void SoundTest::TearDown() {
    ResetSoundStatics();
    EngineTest::TearDown();
}
