/*
 * Sets up the long-lived stores and a small office scene without running the game's own start-up.
 * CreateStores() acts as a restart of the game at a chosen time, and OpenOffice() then builds the
 * panels on top and fills the fixture's board, panels and tutorial members. Calling CreateStores()
 * again within a test keeps the stored progress, which is how absences are played out. The
 * remaining helpers move time, fill the board and inject touches.
 */
#include "office/OfficeFlowFixture.h"

#include "content/TextAssets.h"
#include "content/office/TrackPreviewTable.h"
#include "content/VehicleCatalogue.h"
#include "content/scenes/LoaderScene.h"
#include "content/office/OfficeAudio.h"
#include "content/sounds/InterfaceSounds.h"
#include "office/MissionGenerator.h"
#include "office/OfficeAudioManager.h"
#include "office/ProdTimer.h"
#include "office/ToturialNewOrder.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneScript.h"
#include "state/TextKeeper.h"
#include "state/TrackPreview.h"
#include "state/VarKeeper.h"

namespace {
// Static state outlives the engine's objects, so it is cleared both between tests and at every
// simulated restart.
void ResetStatics() {
    VarKeeper::ResetStatics();
    TextKeeper::ResetStatics();
    AudioManager::ResetStatics();
    OfficeAudioManager::ResetStatics();
    ProdTimer::ResetStatics();
    MissionGenerator::ResetStatics();
    LoadSceneScript::ResetStatics();
}
} // namespace

void OfficeFlowTest::SetUp() {
    EngineTest::SetUp();
    ResetStatics();
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
    // A stand-in for the race, so that starting a mission leaves the office without building a road.
    SceneManager::RegisterScene("TrackScene", [](Scene&) { GameObject::Create("RaceStandIn"); });
    LoaderScene::Register();
    CreateStores();
}

void OfficeFlowTest::TearDown() {
    // The engine's objects go first, and only then the statics they refer to.
    Engine::Reset();
    ResetStatics();
    Application::SetSystemLanguageOverride(std::nullopt);
    Analytics::Reset();
    // Stored progress is wiped here and not in CreateStores(), which has to keep it across a
    // restart.
    PlayerPrefs::Reset();
    EngineTest::TearDown();
}

// The data path and the clock are set before the scene loads, because the scene's builder reads
// the text files and the stores start up at that time.
void OfficeFlowTest::CreateStores(std::int64_t now) {
    Engine::Reset();
    ResetStatics();
    Application::SetDataPath(dataDir());
    Application::SetUtcNowOverride(now);
    SceneManager::RegisterScene("OfficeFlowStart", [](Scene&) {
        auto& texts = GameObject::Create("TextKeeper").AddComponent<TextKeeper>();
        texts.localization = TextAssets::Load("localization.xml");
        texts.upgrades = TextAssets::Load("upgrades.xml");
        GameObject& progress = GameObject::Create("VarKeeper");
        progress.AddComponent<TrackPreview>().trackPreview = TrackPreviewTable::Entries();
        progress.AddComponent<VarKeeper>().vehicles = VehicleCatalogue::Cars();
        InterfaceSounds::Register();
        GameObject& sounds = GameObject::Create("AudioManager");
        auto& audio = sounds.AddComponent<AudioManager>();
        audio.startMission =
            InterfaceSounds::CreateSource(sounds, "startMission", InterfaceSounds::kStartMission);
        audio.buttonClick =
            InterfaceSounds::CreateSource(sounds, "buttonClick", InterfaceSounds::kButtonClick);
    });
    SceneManager::LoadScene("OfficeFlowStart");
}

void OfficeFlowTest::OpenOffice(bool openBoard) {
    // Registered on every call, so that the builder captures the current openBoard. It also holds
    // this fixture and runs during LoadScene() below.
    SceneManager::RegisterScene("OfficeFlowTest", [this, openBoard](Scene&) {
        OfficeAudio::Create();
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("OfficeCanvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
        panels = ProductionPanels::Build(canvasObject.transform());
        board = MissionBoardPanel::Build(canvasObject.transform());
        // Made before the tutorial, which is given a pointer to it.
        roomsPanel = &GameObject::Create("RoomsPanel").AddComponent<UIOfficeRoomsPanel>();
        tutorial = OfficeTutorialPanel::Build(canvasObject.transform(), roomsPanel);
        if (openBoard) board.canvasMissions->SetActive(true);
    });
    SceneManager::LoadScene("OfficeFlowTest");
    // This frame takes the mission clock's first step, which is why tests see 499 and not 500
    // right after opening. A later OpenOffice() replaces the parts, so references taken from them
    // must be fetched again.
    Engine::Frame();
}

void OfficeFlowTest::RunSeconds(float seconds) {
    // Counts 60 frames to the second and rounds to the nearest: 3.2 s gives 192 frames.
    Engine::RunFrames(static_cast<int>(seconds * 60 + 0.5f));
}

void OfficeFlowTest::SetClock(std::int64_t seconds) {
    // Counts from the fixed start and not from the last call, so 10 followed by 20 ends at 20 s.
    Application::SetUtcNowOverride(kStartUtc + seconds);
}

void OfficeFlowTest::SetMissionCount(int count) {
    while (VarKeeper::GetMissionsCount() > count) {
        // Only the current mission can be destroyed, so the last one is selected first. Going from
        // 5 to 3 removes index 4, then index 3, and the earlier missions keep their places.
        VarKeeper::SetCurrentMission(VarKeeper::GetMissionsCount() - 1);
        VarKeeper::DestroyCurrentMission();
    }
    while (VarKeeper::GetMissionsCount() < count)
        VarKeeper::AddMission(VarKeeper::Mission(Biome::Grass, RoadType::TwoWay, false, false, 1));
}

// Every touch phase gets a frame of its own, so a drag takes frames + 2 of them. With 4 frames
// from x = 0 to x = 100 the finger moves to 25, 50, 75 and 100 before it lifts; with 0 it goes
// straight from the press to the release at the target.
void OfficeFlowTest::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Input::InjectTouch(1, TouchPhase::Began, from);
    Engine::Frame();
    for (int i = 1; i <= frames; ++i) {
        Input::InjectTouch(1, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / frames));
        Engine::Frame();
    }
    Input::InjectTouch(1, TouchPhase::Ended, to);
    Engine::Frame();
}
