/*
 * Loads a scene built by OfficeAudio::Create and compares the sources that OfficeAudioManager ends
 * up with against a table of expected clips. The table also says which sources loop, and that one
 * flag decides whether a source should already be playing. What is heard is judged by the peak of
 * the last mixed output, so a frame has to run between a change and its check. The sound and music
 * settings live in VarKeeper and are set before the scene loads.
 */
#include <string>
#include <vector>

#include "content/office/OfficeAudio.h"
#include "content/sounds/InterfaceSounds.h"
#include "office/OfficeAudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "state/VarKeeper.h"
#include "support/SoundFixture.h"

namespace {

class OfficeAudioTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The scene's builder makes nothing but the office audio, so what the mixer puts out comes
        // from these sources alone.
        SceneManager::RegisterScene("Office", [](Scene&) { OfficeAudio::Create(); });
    }
};

struct SourceCase {
    // A pointer to member, so the table can be built before there is a manager; the test applies
    // it to the live instance.
    Ref<AudioSource> OfficeAudioManager::*source;
    const char* clip;
    bool loop;
};

const std::vector<SourceCase>& Sources() {
    using M = OfficeAudioManager;
    using S = InterfaceSounds;
    static const std::vector<SourceCase> cases = {
        {&M::construction, S::kConstruction, false},    {&M::buyUpgrade, S::kBuyUpgrade, false},
        {&M::selectVehicle, S::kSelectVehicle, false},  {&M::selectRoom, S::kSelectRoom, false},
        {&M::showPanel, S::kShowPanel, false},          {&M::hidePanel, S::kHidePanel, false},
        {&M::listUpgrade, S::kListUpgrade, false},      {&M::officeAmbience, S::kOfficeAmbience, true},
        {&M::tofuAmbience, S::kTofuAmbience, true},     {&M::storageAmbience, S::kStorageAmbience, true},
        {&M::garageAmbience, S::kGarageAmbience, true}, {&M::officeMusic, S::kOfficeMusic, true},
    };
    return cases;
}

} // namespace

TEST_F(OfficeAudioTest, EverySourceHasItsClipTheLoopsPlayAndTheCuesWait) {
    SceneManager::LoadScene("Office");
    Engine::Frame();
    ASSERT_TRUE(OfficeAudioManager::instance);
    const OfficeAudioManager& office = *OfficeAudioManager::instance;
    for (const SourceCase& c : Sources()) {
        AudioSource* source = (office.*c.source).get();
        ASSERT_NE(source, nullptr) << c.clip;
        EXPECT_EQ(source->clip(), Resources::LoadAsset<AudioClip>(c.clip)) << c.clip;
        EXPECT_EQ(source->loop(), c.loop) << c.clip;
        // The loop flag serves as the expected playing state: ambiences and music run from the
        // start, cues wait for their call.
        EXPECT_EQ(source->isPlaying(), c.loop) << c.clip;
        EXPECT_FALSE(source->mute()) << c.clip;
    }
    // The rooms and the music are quieter than the cues.
    EXPECT_LT(office.officeAmbience->volume(), office.officeMusic->volume());
    EXPECT_LT(office.officeMusic->volume(), office.buyUpgrade->volume());
    EXPECT_GT(Audio::lastOutputPeak(), 0.05f);
}

TEST_F(OfficeAudioTest, WithSoundAndMusicOffTheOfficeIsSilentThoughItsLoopsRun) {
    VarKeeper::SoundOn(false);
    VarKeeper::MusicOn(false);
    SceneManager::LoadScene("Office");
    // Asks for a cue while sound is off; the frames below must stay at exactly zero in spite of
    // it.
    OfficeAudioManager::PlayShowPanel();
    for (int i = 0; i < 10; ++i) {
        Engine::Frame();
        EXPECT_EQ(Audio::lastOutputPeak(), 0) << "frame " << i;
    }
    // The music is muted rather than stopped, which is why switching it on below is enough to hear
    // it in the next frame.
    EXPECT_TRUE(OfficeAudioManager::instance->officeMusic->isPlaying());

    // Music on again: only the music is heard.
    OfficeAudioManager::SetMusicStatus(true);
    Engine::Frame();
    EXPECT_GT(Audio::lastOutputPeak(), 0.01f);
    EXPECT_TRUE(OfficeAudioManager::instance->showPanel->mute());
}
