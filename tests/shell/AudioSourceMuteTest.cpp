/*
 * Checks a component that silences the audio source on its own object if sound is off when the
 * component is created. It acts that one time and does not follow the sound switch later, unlike
 * the two audio managers, whose sources do. The tests go through the combinations of setting and
 * earlier mute state, a scene reload, and an object with no source.
 */
#include "shell/AudioSourceMute.h"
#include "office/OfficeAudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "shell/AudioManager.h"
#include "state/VarKeeper.h"
#include "support/SoundFixture.h"

namespace {

// An object with a sound source and the mute component, built the way a scene builder does.
AudioSourceMute& CreateMutedObject(bool mutedBefore) {
    World::Get().BeginBatch();
    GameObject& object = GameObject::Create("coin");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(TestTone());
    source.SetPlayOnAwake(false);
    // The earlier mute state is applied before the mute component joins the object, so the
    // component meets a source already in that state.
    source.SetMute(mutedBefore);
    auto& mute = object.AddComponent<AudioSourceMute>();
    World::Get().EndBatch();
    return mute;
}

class AudioSourceMuteTest : public SoundTest {};

} // namespace

TEST_F(AudioSourceMuteTest, MutesItsOwnSourceWhenSoundIsOffAndNeverUnmutes) {
    struct Case {
        bool sound;
        bool mutedBefore;
        bool mutedAfter;
    };
    // The result is "muted before, or sound off": with sound on and the source already muted, it
    // stays muted.
    for (Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true},
                   Case{false, true, true}}) {
        Engine::Reset();
        ResetSoundStatics();
        VarKeeper::SoundOn(c.sound);
        AudioSourceMute& mute = CreateMutedObject(c.mutedBefore);
        AudioSource& source = *mute.gameObject().GetComponent<AudioSource>();
        EXPECT_EQ(source.mute(), c.mutedAfter) << "sound " << c.sound << ", muted before " << c.mutedBefore;
        // The source is fetched only when there is something to silence.
        EXPECT_EQ(mute.aSource == &source, !c.sound);
    }
}

TEST_F(AudioSourceMuteTest, StaysMutedWhenSoundIsSwitchedBackOnUntilItsSceneIsReloaded) {
    SceneManager::RegisterScene("Race", [](Scene&) { CreateMutedObject(false); });
    VarKeeper::SoundOn(false);
    CreateAudioManager();
    SceneManager::LoadScene("Race");
    CreateOfficeAudioManager();
    AudioSource* coin = GameObject::Find("coin")->GetComponent<AudioSource>();
    ASSERT_TRUE(coin->mute());

    // The settings switch sound on: the managers' sources are heard again, this one is not.
    VarKeeper::SoundOn(true);
    // Storing the setting does not touch live sources; these two calls carry it to the managers'
    // own.
    AudioManager::SetSoundStatus(true);
    OfficeAudioManager::SetSoundStatus(true);
    EXPECT_FALSE(AudioManager::instance->buttonClick->mute());
    EXPECT_FALSE(OfficeAudioManager::instance->selectRoom->mute());
    EXPECT_TRUE(coin->mute());

    SceneManager::LoadScene("Race");
    // The reload built a new coin, so the old pointer is no longer valid and the object must be
    // looked up again.
    coin = GameObject::Find("coin")->GetComponent<AudioSource>();
    EXPECT_FALSE(coin->mute());
}

TEST_F(AudioSourceMuteTest, AnObjectWithoutASoundSourceIsLeftAlone) {
    VarKeeper::SoundOn(false);
    auto& mute = GameObject::Create("no sound").AddComponent<AudioSourceMute>();
    // Sound is off, so the component does look for a source here, and finding none must leave the
    // reference empty.
    EXPECT_FALSE(mute.aSource);
}
