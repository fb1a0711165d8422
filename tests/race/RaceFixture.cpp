/*
 * Brings each race test to a known start and builds a small race screen by hand. SetUp clears the
 * statics, loads the start scene so that the stores exist, then moves to an empty scene where the
 * test adds its own objects. MakeRaceInterface stores the screen in the fixture and
 * MakeRaceManager links a driver to it, so the screen has to be made first when a test needs both.
 * TearDown clears engine objects, statics and saved values again.
 */
#include "RaceFixture.h"

#include "content/ContentRegistry.h"
#include "content/race/RaceAnimations.h"
#include "office/SimpleMessageScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "race/RaceSceneChange.h"
#include "race/TofuBoxThrower.h"
#include "road/RoadGenerator.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneScript.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "terrain/TerrainGenerator.h"

void RaceTest::ResetAllStatics() {
    RaceManager::ResetStatics();
    TofuBoxThrower::ResetStatics();
    RoadGenerator::ResetStatics();
    TerrainGenerator::ResetStatics();
    VarKeeper::ResetStatics();
    CloudSaving::ResetStatics();
    LoadSceneScript::ResetStatics();
    TextKeeper::ResetStatics();
    RaceSceneChange::ResetStatics();
    SimpleMessageScript::ResetStatics();
    AudioManager::ResetStatics();
}

// The order matters: statics are cleared before the stores are created, and the content is
// registered before its start scene can be loaded.
void RaceTest::SetUp() {
    EngineTest::SetUp();
    ResetAllStatics();
    // An empty sink swallows the analytics events raised during a test.
    Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
    ContentRegistry::RegisterAll();
    SceneManager::LoadScene(ContentRegistry::startScene);
    // The stores stay; the start-up scene would hand over to the office on the first frame, so each test
    // builds its race in a scene of its own.
    SceneManager::RegisterScene("RaceTest", [](Scene&) {});
    SceneManager::LoadScene("RaceTest");
}

void RaceTest::TearDown() {
    // Objects go before the statics, so anything they write while being taken down is wiped by the
    // reset that follows.
    Engine::Reset();
    ResetAllStatics();
    // Saved values outlive the statics; left in place, a level stored by one test would be loaded
    // by the next.
    PlayerPrefs::Reset();
    Analytics::Reset();
    EngineTest::TearDown();
}

namespace {
// Makes an interface object with a RectTransform. A null parent leaves it at the root; otherwise
// the false argument keeps its local placement instead of its world position.
GameObject& UiObject(const std::string& name, Transform* parent) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    if (parent) object.transform().SetParent(parent, false);
    return object;
}
} // namespace

RaceInterface& RaceTest::MakeRaceInterface() {
    GameObject& root = UiObject("RaceInterface", nullptr);
    GameObject& race = UiObject("CanvasRace", &root.transform());
    scoreText = &UiObject("Score", &race.transform()).AddComponent<Text>();
    GameObject& health = UiObject("CargoHealth", &race.transform());
    healthText = &health.AddComponent<Text>();
    Animator& healthAnimator = health.AddComponent<Animator>();
    healthAnimator.SetController(RaceAnimations::CargoHealth());
    GameObject& repair = UiObject("RepairButton", &race.transform());
    // The button and the pause, results and fail windows start hidden, so a test that finds one
    // active knows the code under test opened it.
    repair.SetActive(false);
    GameObject& pause = UiObject("CanvasPause", &root.transform());
    pause.SetActive(false);
    GameObject& complete = UiObject("CanvasRaceComplete", &root.transform());
    complete.SetActive(false);
    GameObject& fail = UiObject("CanvasRaceFail", &root.transform());
    Animator& failAnimator = fail.AddComponent<Animator>();
    failAnimator.SetController(RaceAnimations::RaceFailWindow());
    fail.SetActive(false);

    // The references are filled in after the component has been added, so they have to be complete
    // before the first frame runs.
    screen = &root.AddComponent<RaceInterface>();
    screen->totalDriftScoreText = scoreText;
    screen->cargoHealthRace = healthText;
    screen->canvasRace = race;
    screen->canvasPause = pause;
    screen->repairButton = repair;
    screen->canvasRaceComplete = complete;
    screen->canvasRaceFail = fail;
    screen->raceFailAnimator = failAnimator;
    screen->cargoHealthAnimator = healthAnimator;
    return *screen;
}

RaceManager& RaceTest::MakeRaceManager() {
    RaceManager& race = GameObject::Create("RaceManager").AddComponent<RaceManager>();
    // Without a prior MakeRaceInterface the screen is null and the driver runs alone. Otherwise
    // both sides are linked here, before the first frame, because the start of the run already
    // writes the score label.
    if (screen) {
        race.raceInterface = screen;
        screen->raceManager = race;
    }
    return race;
}
