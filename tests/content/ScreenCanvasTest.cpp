/*
 * Walks through the game's scenes and checks that each root canvas carries both a CanvasScaler and
 * a CanvasRescale. The fixture registers the full content and clears the static state of the
 * game's classes before and after the test, since that state would outlive the engine's objects.
 * The start scene is loaded first, then the others in turn with one frame each. The house ad comes
 * last, on top of the scene that is still showing.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "race/RaceManager.h"
#include "race/TofuBoxThrower.h"
#include "road/RoadGenerator.h"
#include "shell/CanvasRescale.h"
#include "shell/LoadSceneScript.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "support/EngineFixture.h"
#include "support/SoundFixture.h"
#include "terrain/TerrainGenerator.h"

namespace {

class ScreenCanvasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetStatics();
        // An empty sink swallows the events that the scenes send while the test runs.
        Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
        ContentRegistry::RegisterAll();
    }
    void TearDown() override {
        // The engine is reset before the statics, and the base fixture is torn down last, the
        // reverse of the order in SetUp.
        Engine::Reset();
        ResetStatics();
        PlayerPrefs::Reset();
        Analytics::Reset();
        EngineTest::TearDown();
    }
    static void ResetStatics() {
        ResetSoundStatics();
        RaceManager::ResetStatics();
        TofuBoxThrower::ResetStatics();
        RoadGenerator::ResetStatics();
        TerrainGenerator::ResetStatics();
        LoadSceneScript::ResetStatics();
        CloudSaving::ResetStatics();
        VarKeeper::ResetStatics();
        TextKeeper::ResetStatics();
    }
    // The names of the root canvases alive now; each must be fitted to the screen.
    static std::vector<std::string> CheckCanvases(const std::string& where) {
        std::vector<std::string> names;
        for (Canvas* canvas : World::Get().FindObjectsOfType<Canvas>(true)) {
            // A nested canvas is passed over; only the root canvases have to carry the two
            // components.
            if (!canvas->isRootCanvas()) continue;
            names.push_back(canvas->name());
            EXPECT_NE(canvas->GetComponent<CanvasScaler>(), nullptr) << where << ": " << canvas->name();
            EXPECT_NE(canvas->GetComponent<CanvasRescale>(), nullptr) << where << ": " << canvas->name();
        }
        return names;
    }
};

TEST_F(ScreenCanvasTest, EveryScreenCanvasIsFittedToTheScreensShape) {
    SceneManager::LoadScene(ContentRegistry::startScene);
    const char* scenes[] = {"OfficeScene", "UiGallery",    "TrackScene",
                            "LoaderScene", "RoadShowcase", "CarShowcase"};
    for (const char* scene : scenes) {
        SceneManager::LoadScene(scene);
        Engine::Frame();
        // The loading overlay's own canvas is always among them.
        EXPECT_GE(CheckCanvases(scene).size(), 1u) << scene;
    }

    // The house ad covers whatever scene is showing.
    RewardedAds::Initialize("test", true);
    RewardedAds::Load("rewardedVideo");
    // Loading the ad takes some frames, so the wait is bounded at 300 of them; the assertion below
    // turns an ad that never gets ready into a failure instead of a hang.
    for (int i = 0; i < 5 * 60 && !RewardedAds::IsReady("rewardedVideo"); ++i)
        Engine::Frame();
    ASSERT_TRUE(RewardedAds::IsReady("rewardedVideo"));
    RewardedAds::Show("rewardedVideo");
    Engine::Frame();
    std::vector<std::string> names = CheckCanvases("house ad");
    EXPECT_NE(std::find(names.begin(), names.end(), "HouseAd"), names.end());
    // TearDown does not touch RewardedAds, so the ad is closed and its state cleared here.
    RewardedAds::CloseAd();
    RewardedAds::Reset();
}

} // namespace
