#include "content/ContentRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/TextKeeper.h"
#include "state/TrackPreview.h"
#include "state/VarKeeper.h"
#include "support/EngineFixture.h"

namespace {

class StartSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VarKeeper::ResetStatics();
        TextKeeper::ResetStatics();
        PlayerPrefs::Reset();
        Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
        Application::SetSystemLanguageOverride(SystemLanguage::German);
        ContentRegistry::RegisterAll();
    }
    void TearDown() override {
        VarKeeper::ResetStatics();
        TextKeeper::ResetStatics();
        PlayerPrefs::Reset();
        Analytics::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(StartSceneTest, TheStoresAreCreatedInOrderAndSurviveTheNextScene) {
    SceneManager::LoadScene(ContentRegistry::startScene);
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
    EXPECT_NE(title->front(), '$');

    SceneManager::RegisterScene("AfterStart", [](Scene&) { GameObject::Create("office"); });
    SceneManager::LoadScene("AfterStart");
    Engine::Frame();
    EXPECT_TRUE(TextKeeper::instanceRef);
    EXPECT_TRUE(VarKeeper::instanceRef);
}

} // namespace
