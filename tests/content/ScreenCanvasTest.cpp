#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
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
        Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
        ContentRegistry::RegisterAll();
    }
    void TearDown() override {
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
};

TEST_F(ScreenCanvasTest, EveryScreenCanvasIsFittedToTheScreensShape) {
    SceneManager::LoadScene(ContentRegistry::startScene);
    const char* scenes[] = {"UiGallery", "TrackScene", "LoaderScene", "RoadShowcase", "CarShowcase"};
    for (const char* scene : scenes) {
        SceneManager::LoadScene(scene);
        Engine::Frame();
        int canvases = 0;
        for (Canvas* canvas : World::Get().FindObjectsOfType<Canvas>(true)) {
            if (!canvas->isRootCanvas()) continue;
            ++canvases;
            EXPECT_NE(canvas->GetComponent<CanvasScaler>(), nullptr) << scene << ": " << canvas->name();
            EXPECT_NE(canvas->GetComponent<CanvasRescale>(), nullptr) << scene << ": " << canvas->name();
        }
        // The loading overlay's own canvas is always among them.
        EXPECT_GE(canvases, 1) << scene;
    }
}

} // namespace
