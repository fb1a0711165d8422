/*
 * Drives the four sound cues through their static entry points and watches the audio sources
 * behind them, frame by frame. A table ties each cue to its source, so the same checks run over
 * all four. The tests cover restarting, muting at creation and by the switch, survival across
 * scene loads, and calls made when the instance or a source is gone. Actual sound is judged by the
 * peak of the last mixed output, so a frame has to run before it is read.
 */
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "shell/AudioManager.h"
#include "state/VarKeeper.h"
#include "support/SoundFixture.h"

namespace {

using Cue = void (*)();
using Source = Ref<AudioSource> AudioManager::*;

// Holds a pointer to a member rather than to a source, so one table serves whichever manager a
// test has created.
struct CueCase {
    const char* name;
    Cue play;
    Source source;
};

// A cue without a row here is not covered by the tests that loop over this table.
const std::vector<CueCase>& Cues() {
    static const std::vector<CueCase> cases = {
        {"PlayStartMission", AudioManager::PlayStartMission, &AudioManager::startMission},
        {"PlayButonClick", AudioManager::PlayButonClick, &AudioManager::buttonClick},
        {"PlayGetMissionsAdReward", AudioManager::PlayGetMissionsAdReward,
         &AudioManager::getMissionsAdReward},
        {"PlaySpeedUpTofuProduction", AudioManager::PlaySpeedUpTofuProduction,
         &AudioManager::speedUpTofuProduction},
    };
    return cases;
}

// The pointers are raw and last only as long as the manager's sources, so the list is fetched
// again for each new manager.
std::vector<AudioSource*> SourcesOf(const AudioManager& manager) {
    std::vector<AudioSource*> sources;
    for (const CueCase& c : Cues())
        sources.push_back((manager.*c.source).get());
    return sources;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Engine::Frame();
}

class AudioManagerTest : public SoundTest {};

} // namespace

TEST_F(AudioManagerTest, EachCuePlaysItsOwnSourceFromTheStart) {
    AudioManager& manager = CreateAudioManager();
    for (const CueCase& c : Cues()) {
        AudioSource& own = *(manager.*c.source);
        // Half-way through an earlier play, the cue starts over.
        own.Play();
        // Twenty frames of 1/60 s come to about 0.33 s, just past the 0.3 checked next.
        Frames(20);
        ASSERT_GT(own.time(), 0.3f) << c.name;
        c.play();
        EXPECT_TRUE(own.isPlaying()) << c.name;
        // No frame has run since the cue, so a restarted source stands at exactly sample 0.
        EXPECT_EQ(own.timeSamples(), 0) << c.name;

        // Paused, and stopped with a position set: from the start as well.
        own.Pause();
        c.play();
        EXPECT_TRUE(own.isPlaying()) << c.name;
        EXPECT_EQ(own.timeSamples(), 0) << c.name;
        own.Stop();
        own.SetTime(0.5f);
        c.play();
        EXPECT_EQ(own.timeSamples(), 0) << c.name;
        Engine::Frame();
        // One frame after the start the position is 1/60 s; had the set position survived, it
        // would be near 0.52.
        EXPECT_NEAR(own.time(), 1.0f / 60, 1e-3) << c.name;

        for (AudioSource* other : SourcesOf(manager))
            if (other != &own) {
                EXPECT_FALSE(other->isPlaying()) << c.name << " played " << other->name();
            }
        // Silences this source so that it does not count as wrongly playing when the next cue is
        // checked.
        own.Stop();
    }
}

TEST_F(AudioManagerTest, TheCuesAreMutedAtCreationExactlyWhenSoundIsOff) {
    for (bool sound : {true, false}) {
        Engine::Reset();
        ResetSoundStatics();
        // The setting must be in place before the manager is created, since that is when the cues
        // take their mute state.
        VarKeeper::SoundOn(sound);
        AudioManager& manager = CreateAudioManager();
        for (AudioSource* source : SourcesOf(manager))
            EXPECT_EQ(source->mute(), !sound) << source->name() << " with sound " << sound;

        // A muted cue still plays, unheard; the mixer hears an unmuted one.
        AudioManager::PlayButonClick();
        Engine::Frame();
        EXPECT_TRUE(manager.buttonClick->isPlaying());
        if (sound) {
            EXPECT_GT(Audio::lastOutputPeak(), 0.4f);
        } else {
            EXPECT_EQ(Audio::lastOutputPeak(), 0);
        }
    }
}

TEST_F(AudioManagerTest, TheSoundSwitchMutesAndUnmutesTheFourCuesAtOnceAndNothingElse) {
    VarKeeper::SoundOn(false);
    AudioManager& manager = CreateAudioManager();
    GameObject& elsewhere = GameObject::Create("race music");
    AudioSource& music = CreateTestSource(elsewhere, "music", true);
    music.Play();
    // Started while muted, this cue is still running when the switch goes on, so it becomes
    // audible without being played again.
    AudioManager::PlayStartMission();

    AudioManager::SetSoundStatus(true);
    for (AudioSource* source : SourcesOf(manager))
        EXPECT_FALSE(source->mute()) << source->name();
    EXPECT_FALSE(music.mute());
    Engine::Frame();
    // The music alone peaks near 0.5, as the last check shows, so a peak above 0.9 needs the cue
    // on top of it.
    EXPECT_GT(Audio::lastOutputPeak(), 0.9f); // the cue and the music, both heard

    AudioManager::SetSoundStatus(false);
    for (AudioSource* source : SourcesOf(manager))
        EXPECT_TRUE(source->mute()) << source->name();
    EXPECT_FALSE(music.mute());
    Engine::Frame();
    EXPECT_NEAR(Audio::lastOutputPeak(), 0.5f, 0.01f); // only the music
}

TEST_F(AudioManagerTest, ASecondCopyDestroysItselfAndTheFirstLivesThroughSceneLoads) {
    // Filled by the scene builder on each load, so after the second load of the scene it refers to
    // the second copy.
    Ref<GameObject> built;
    SceneManager::RegisterScene("WithSounds", [&](Scene&) { built = CreateAudioManager().gameObject(); });
    SceneManager::RegisterScene("Plain", [](Scene&) { GameObject::Create("office"); });

    SceneManager::LoadScene("WithSounds");
    Ref<AudioManager> first = AudioManager::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject().scene().isPersistent());

    SceneManager::LoadScene("Plain");
    Engine::Frame();
    ASSERT_TRUE(first);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_TRUE(first->buttonClick); // its sources came along

    SceneManager::LoadScene("WithSounds");
    Ref<GameObject> second = built;
    ASSERT_TRUE(second);
    EXPECT_NE(second, &first->gameObject());
    // Destruction is only requested at this point; the object goes during the next frame, and the
    // reference then turns empty.
    EXPECT_TRUE(second->destroyRequested());
    Engine::Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::instance, first);

    // The cues still reach the first copy's sources.
    AudioManager::PlayButonClick();
    EXPECT_TRUE(first->buttonClick->isPlaying());
}

TEST_F(AudioManagerTest, WithoutAnInstanceTheCuesAndTheSwitchDoNothing) {
    GameObject& holder = GameObject::Create("stray");
    // An unrelated source, there to show that the calls do not fall back on some other sound.
    AudioSource& stray = CreateTestSource(holder, "stray");
    for (const CueCase& c : Cues())
        c.play();
    AudioManager::SetSoundStatus(false);
    EXPECT_FALSE(stray.isPlaying());
    EXPECT_FALSE(stray.mute());
    EXPECT_FALSE(AudioManager::instance);
}

TEST_F(AudioManagerTest, ACueWhoseSourceIsGoneIsSilent) {
    AudioManager& manager = CreateAudioManager();
    Object::Destroy(manager.buttonClick->gameObject());
    // The destroyed object goes during this frame, which leaves the manager with an empty
    // reference.
    Engine::Frame();
    EXPECT_FALSE(manager.buttonClick);
    AudioManager::PlayButonClick();
    AudioManager::SetSoundStatus(false);
    // The switch has to pass over the lost source and still reach the remaining ones.
    EXPECT_TRUE(manager.startMission->mute());
}

TEST_F(AudioManagerTest, ResetStaticsForgetsTheInstance) {
    CreateAudioManager();
    ASSERT_TRUE(AudioManager::instance);
    AudioManager::ResetStatics();
    EXPECT_FALSE(AudioManager::instance);
}
