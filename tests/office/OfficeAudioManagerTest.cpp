/*
 * Checks the office's sound manager: which of its sources the sound and music flags mute, which
 * source each static play call starts, and how the manager lives and dies with its scene. Tables
 * of member pointers name the sources once, so the same list can be applied to whichever manager a
 * test has created. Mute states are compared as one string, built from the live sources on one
 * side and from literal names on the other. The static calls act on the current instance, and the
 * lifetime tests replace or remove it through scene loads.
 */
#include <string>
#include <vector>

#include "office/OfficeAudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "shell/AudioManager.h"
#include "state/VarKeeper.h"
#include "support/SoundFixture.h"

namespace {

using Source = Ref<AudioSource> OfficeAudioManager::*;

// One static play call and the source it must start. The source is a pointer to member, so the
// table holds no manager and stays valid when one is destroyed.
struct CueCase {
    const char* name;
    void (*play)();
    Source source;
};

// There are six calls for seven cue sources: selectVehicle has no entry, and the cue test expects
// it to stay silent throughout.
const std::vector<CueCase>& Cues() {
    static const std::vector<CueCase> cases = {
        {"PlayConstruction", OfficeAudioManager::PlayConstruction, &OfficeAudioManager::construction},
        {"PlayBuyUpgrade", OfficeAudioManager::PlayBuyUpgrade, &OfficeAudioManager::buyUpgrade},
        {"PlaySelectRoom", OfficeAudioManager::PlaySelectRoom, &OfficeAudioManager::selectRoom},
        {"PlayShowPanel", OfficeAudioManager::PlayShowPanel, &OfficeAudioManager::showPanel},
        {"PlayHidePanel", OfficeAudioManager::PlayHidePanel, &OfficeAudioManager::hidePanel},
        {"PlayListUpgrade", OfficeAudioManager::PlayListUpgrade, &OfficeAudioManager::listUpgrade},
    };
    return cases;
}

// The seven cues and four ambience loops that follow the sound flag.
const std::vector<Source>& SoundSources() {
    // The order must match the names in Expected(), because the two are compared as whole strings.
    // The music is left out since it follows its own flag.
    static const std::vector<Source> sources = {
        &OfficeAudioManager::construction,   &OfficeAudioManager::buyUpgrade,
        &OfficeAudioManager::selectVehicle,  &OfficeAudioManager::selectRoom,
        &OfficeAudioManager::showPanel,      &OfficeAudioManager::hidePanel,
        &OfficeAudioManager::listUpgrade,    &OfficeAudioManager::officeAmbience,
        &OfficeAudioManager::tofuAmbience,   &OfficeAudioManager::storageAmbience,
        &OfficeAudioManager::garageAmbience,
    };
    return sources;
}

// Which of the manager's sources are muted, as "name" or "-name" in field order, music last.
std::string MuteState(const OfficeAudioManager& manager) {
    std::string state;
    // A copy, so that the music can be added without touching the shared list.
    std::vector<Source> all = SoundSources();
    all.push_back(&OfficeAudioManager::officeMusic);
    for (Source s : all) {
        const AudioSource& source = *(manager.*s);
        state += (source.mute() ? "-" : "") + source.name() + " ";
    }
    return state;
}

// Builds the string MuteState() should give. With sound muted and music on it runs "-construction
// -buyUpgrade ... -garageAmbience officeMusic ", including the trailing space.
std::string Expected(bool soundMuted, bool musicMuted) {
    std::string state;
    for (const char* name :
         {"construction", "buyUpgrade", "selectVehicle", "selectRoom", "showPanel", "hidePanel",
          "listUpgrade", "officeAmbience", "tofuAmbience", "storageAmbience", "garageAmbience"})
        state.append(soundMuted ? "-" : "").append(name).append(" "); // GCC 12 -O3: no "-" + a string
    return state + (musicMuted ? "-" : "") + "officeMusic ";
}

class OfficeAudioManagerTest : public SoundTest {};

} // namespace

TEST_F(OfficeAudioManagerTest, CreationMutesCuesAndAmbienceBySoundAndTheMusicByMusic) {
    struct Case {
        bool sound;
        bool music;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        // Each case needs an engine without the previous manager, since a second one in the same
        // scene destroys itself. The flags are set after the resets and before creation, which is
        // the moment under test.
        Engine::Reset();
        ResetSoundStatics();
        VarKeeper::SoundOn(c.sound);
        VarKeeper::MusicOn(c.music);
        OfficeAudioManager& manager = CreateOfficeAudioManager();
        EXPECT_EQ(MuteState(manager), Expected(!c.sound, !c.music))
            << "sound " << c.sound << " music " << c.music;
    }
}

TEST_F(OfficeAudioManagerTest, EachCuePlaysItsOwnSourceFromTheStartAndNoneTheCarChoice) {
    OfficeAudioManager& manager = CreateOfficeAudioManager();
    for (const CueCase& c : Cues()) {
        AudioSource& own = *(manager.*c.source);
        own.Play();
        // Moves the play position on, so that a zero after the cue shows a restart and not a
        // source that had never advanced.
        for (int i = 0; i < 20; ++i)
            Engine::Frame();
        c.play();
        EXPECT_TRUE(own.isPlaying()) << c.name;
        EXPECT_EQ(own.timeSamples(), 0) << c.name;
        own.Stop();
        // The second way to be off the start: a stopped source left half a second in. The cue must
        // rewind this one too.
        own.SetTime(0.5f);
        c.play();
        EXPECT_EQ(own.timeSamples(), 0) << c.name;
        for (Source s : SoundSources()) {
            const AudioSource& other = *(manager.*s);
            if (&other != &own) {
                EXPECT_FALSE(other.isPlaying()) << c.name << " played " << other.name();
            }
        }
        // Stopped before the next cue, whose check expects every other source to be silent.
        own.Stop();
    }
    // The music is not in SoundSources(), so the loop above has not covered it.
    EXPECT_FALSE(manager.officeMusic->isPlaying());
}

TEST_F(OfficeAudioManagerTest, TheSwitchesMuteAndUnmuteTheirOwnSourcesAtOnce) {
    OfficeAudioManager& manager = CreateOfficeAudioManager();
    struct Step {
        void (*change)(bool);
        bool on;
        bool soundMuted;
        bool musicMuted;
    };
    // The steps build on each other, starting with both switches on. The second row still expects
    // the sound muted from the first, and the third frees the sound while the music stays muted.
    const Step steps[] = {
        {OfficeAudioManager::SetSoundStatus, false, true, false},
        {OfficeAudioManager::SetMusicStatus, false, true, true},
        {OfficeAudioManager::SetSoundStatus, true, false, true},
        {OfficeAudioManager::SetMusicStatus, true, false, false},
    };
    for (const Step& step : steps) {
        step.change(step.on);
        EXPECT_EQ(MuteState(manager), Expected(step.soundMuted, step.musicMuted));
    }
}

TEST_F(OfficeAudioManagerTest, MutedMusicGoesOnPlayingUnheard) {
    VarKeeper::MusicOn(false);
    OfficeAudioManager& manager = CreateOfficeAudioManager();
    manager.officeMusic->Play();
    Engine::Frame();
    EXPECT_EQ(Audio::lastOutputPeak(), 0);
    OfficeAudioManager::SetMusicStatus(true);
    // Read after unmuting and without another Play(), so the growth over the next frame shows that
    // the music had been running all along.
    float before = manager.officeMusic->time();
    Engine::Frame();
    EXPECT_GT(manager.officeMusic->time(), before);
    EXPECT_NEAR(Audio::lastOutputPeak(), 0.5f, 0.01f);
}

TEST_F(OfficeAudioManagerTest, EveryOfficeSceneHasAFreshManagerWhileTheSharedOneStays) {
    SceneManager::RegisterScene("Start", [](Scene&) { CreateAudioManager(); });
    SceneManager::RegisterScene("Office", [](Scene&) { CreateOfficeAudioManager(); });
    SceneManager::RegisterScene("Track", [](Scene&) { GameObject::Create("road"); });
    SceneManager::LoadScene("Start");
    Ref<AudioManager> shared = AudioManager::instance;

    SceneManager::LoadScene("Office");
    Ref<OfficeAudioManager> first = OfficeAudioManager::instance;
    ASSERT_TRUE(first);
    // Not being persistent is what lets the next scene load take the manager away, while the
    // shared AudioManager stays.
    EXPECT_FALSE(first->gameObject().scene().isPersistent());

    // It goes with its scene; the cues then have nothing to play.
    SceneManager::LoadScene("Track");
    Engine::Frame();
    // A Ref tests false once its object is destroyed, so both the test's own handle and the static
    // instance must have let go.
    EXPECT_FALSE(first);
    EXPECT_FALSE(OfficeAudioManager::instance);
    OfficeAudioManager::PlayBuyUpgrade();
    OfficeAudioManager::SetSoundStatus(false);

    SceneManager::LoadScene("Office");
    Engine::Frame();
    ASSERT_TRUE(OfficeAudioManager::instance);
    // The switch-off sent while no manager existed leaves no trace: the new manager starts with
    // its cues unmuted.
    EXPECT_FALSE(OfficeAudioManager::instance->buyUpgrade->mute());
    OfficeAudioManager::PlayBuyUpgrade();
    EXPECT_TRUE(OfficeAudioManager::instance->buyUpgrade->isPlaying());
    ASSERT_TRUE(shared);
    EXPECT_EQ(AudioManager::instance, shared);
}

// The new manager arrives as the old one's scene is being replaced by the same scene. It must not
// take itself for a duplicate, as a second copy within one scene does, or the office would be left
// without sound.
TEST_F(OfficeAudioManagerTest, AnOfficeReloadedStraightAfterItselfHasItsOwnManager) {
    SceneManager::RegisterScene("Office", [](Scene&) { CreateOfficeAudioManager(); });
    SceneManager::LoadScene("Office");
    Engine::Frame();
    Ref<OfficeAudioManager> first = OfficeAudioManager::instance;
    ASSERT_TRUE(first);

    SceneManager::LoadScene("Office");
    Engine::Frame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(OfficeAudioManager::instance);
    OfficeAudioManager::PlayShowPanel();
    EXPECT_TRUE(OfficeAudioManager::instance->showPanel->isPlaying());
}

TEST_F(OfficeAudioManagerTest, ASecondCopyInTheSameSceneDestroysItself) {
    OfficeAudioManager& first = CreateOfficeAudioManager();
    Ref<GameObject> second = CreateOfficeAudioManager().gameObject();
    // Destruction is only requested at first; the object is gone after the next frame, and the
    // first manager is still the instance.
    EXPECT_TRUE(second->destroyRequested());
    Engine::Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(OfficeAudioManager::instance, &first);
}

TEST_F(OfficeAudioManagerTest, ResetStaticsForgetsTheInstance) {
    CreateOfficeAudioManager();
    ASSERT_TRUE(OfficeAudioManager::instance);
    OfficeAudioManager::ResetStatics();
    EXPECT_FALSE(OfficeAudioManager::instance);
}
