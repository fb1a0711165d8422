/*
 * Loads the real start-up scene and checks the long-lived objects it leaves behind: the text and
 * progress stores and the shared sounds. Each test registers the game's content, loads the scene,
 * and then loads a nearly empty one to see which objects survive. The stores and sounds are
 * reached through static references, so these are reset around each test. Saved preferences must
 * be set before the scene loads, because the stores read them while they are being created.
 */
#include "content/ContentRegistry.h"
#include "content/sounds/InterfaceSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"
#include "state/TrackPreview.h"
#include "state/VarKeeper.h"
#include "support/EngineFixture.h"
#include "support/SoundFixture.h"

namespace {

// Statics, preferences and analytics outlive a single test, so both ends of the fixture reset
// them; otherwise one test's progress would leak into the next.
class StartSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetSoundStatics();
        TextKeeper::ResetStatics();
        PlayerPrefs::Reset();
        // An empty sink swallows the events that the start-up scene may send.
        Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
        // Fixing the system language makes the result independent of the machine; the first test
        // expects "de" because of it.
        Application::SetSystemLanguageOverride(SystemLanguage::German);
        ContentRegistry::RegisterAll();
    }
    void TearDown() override {
        ResetSoundStatics();
        TextKeeper::ResetStatics();
        PlayerPrefs::Reset();
        Analytics::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(StartSceneTest, TheStoresAreCreatedInOrderAndSurviveTheNextScene) {
    SceneManager::LoadScene(ContentRegistry::startScene);
    // These are assertions because the next lines dereference both references.
    ASSERT_TRUE(TextKeeper::instanceRef);
    ASSERT_TRUE(VarKeeper::instanceRef);
    EXPECT_TRUE(TextKeeper::instanceRef->gameObject().scene().isPersistent());
    EXPECT_TRUE(VarKeeper::instanceRef->gameObject().scene().isPersistent());
    EXPECT_EQ(TextKeeper::GetActiveLangName(), "de");
    // The store read the shipped upgrade table while it was created.
    EXPECT_EQ(VarKeeper::GetStorageCapacity(), 8);
    EXPECT_EQ(VarKeeper::GetMaxMissionsCount(), 5);
    ASSERT_EQ(VarKeeper::GetInVehicles().size(), 1u);
    EXPECT_EQ(VarKeeper::GetInVehicles()[0].id, "toyota_carina");
    EXPECT_EQ(VarKeeper::GetInVehicles()[0].name, "Daizu Runabout");
    EXPECT_EQ(VarKeeper::GetOutVehicles().size(), 7u);
    EXPECT_EQ(VarKeeper::GetActiveVehicleCapacity(), 4);
    ASSERT_EQ(VarKeeper::GetMissionsCount(), 5);
    auto title = VarKeeper::GetMissionTitle(0);
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(*title, TextKeeper::GetLocalizationValue("MISSION_TITLE_TWOWAY_GRASS"));
    // The equality above would also hold if both sides gave the same placeholder, so the first
    // character is checked as well.
    EXPECT_NE(title->front(), '$');

    // This scene creates nothing but an office object, so stores found after loading it must have
    // survived from the start-up scene.
    SceneManager::RegisterScene("AfterStart", [](Scene&) { GameObject::Create("office"); });
    SceneManager::LoadScene("AfterStart");
    Engine::Frame();
    EXPECT_TRUE(TextKeeper::instanceRef);
    EXPECT_TRUE(VarKeeper::instanceRef);
}

TEST_F(StartSceneTest, TheSharedSoundsComeAfterTheProgressStoreAndLiveThroughEveryScene) {
    // The long-lived components come in their order: texts, progress, its cloud copy, sounds.
    // Sound was switched off in an earlier session: the cues are muted only if they are made after the
    // progress store has read its flags.
    PlayerPrefs::SetInt("SoundOn", 0);
    SceneManager::LoadScene(ContentRegistry::startScene);
    std::vector<std::string> order;
    for (GameObject* root : World::Get().persistentScene().GetRootGameObjects())
        order.push_back(root->name());
    EXPECT_EQ(order, (std::vector<std::string>{"TextKeeper", "VarKeeper", "CloudSaving", "AudioManager",
                                               "LoadSceneScript"}));

    Ref<AudioManager> sounds = AudioManager::instance;
    ASSERT_TRUE(sounds);
    struct Case {
        // A pointer to member lets one loop visit four different fields of the manager; the clip
        // name beside it is the asset that field should hold.
        Ref<AudioSource> AudioManager::*source;
        const char* clip;
    };
    for (Case c : {Case{&AudioManager::startMission, InterfaceSounds::kStartMission},
                   Case{&AudioManager::buttonClick, InterfaceSounds::kButtonClick},
                   Case{&AudioManager::getMissionsAdReward, InterfaceSounds::kGetMissionsAdReward},
                   Case{&AudioManager::speedUpTofuProduction, InterfaceSounds::kSpeedUpTofuProduction}}) {
        // The member pointer is applied to the manager first, and the reference it yields is then
        // turned into a plain pointer, which must be checked before use.
        AudioSource* source = ((*sounds).*c.source).get();
        ASSERT_NE(source, nullptr) << c.clip;
        EXPECT_EQ(source->clip(), Resources::LoadAsset<AudioClip>(c.clip)) << c.clip;
        EXPECT_TRUE(source->mute()) << c.clip;
        EXPECT_FALSE(source->isPlaying()) << c.clip; // cues wait to be played
    }

    // Switched back on, the click is heard.
    AudioManager::SetSoundStatus(true);
    // Both the mute flag and the playing of the cue are covered here: the peak can only rise if
    // the source was unmuted and the frame mixed it.
    AudioManager::PlayButonClick();
    Engine::Frame();
    EXPECT_GT(Audio::lastOutputPeak(), 0.05f);

    // Another scene, then the start-up scene again: the first sounds stay, the second copy goes.
    SceneManager::RegisterScene("AfterStart", [](Scene&) { GameObject::Create("office"); });
    // The reference is compared with the one taken after the first load, so a replaced manager
    // would fail even if it worked just as well.
    SceneManager::LoadScene("AfterStart");
    Engine::Frame();
    EXPECT_EQ(AudioManager::instance, sounds);
    SceneManager::LoadScene(ContentRegistry::startScene);
    Engine::Frame();
    EXPECT_EQ(AudioManager::instance, sounds);
    // The static reference cannot reveal a leftover duplicate, so the objects are counted by name,
    // after a frame in which the second copy's removal can take effect.
    int copies = 0;
    for (const auto& object : World::Get().objects())
        if (object->name() == "AudioManager") ++copies;
    EXPECT_EQ(copies, 1);
}

} // namespace
