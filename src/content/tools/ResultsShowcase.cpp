/*
 * Builds a race screen around a made-up run and completes it one frame after the start. Build puts
 * the mission in place first, then creates the screen and the RaceManager and links them, and last
 * adds the component that finishes the run. That component writes the counters into RaceManager's
 * static fields, then calls RaceCompleted on the screen.
 */
#include "content/tools/ResultsShowcase.h"

#include "content/race/RaceScreenBuilder.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "state/VarKeeper.h"

namespace ResultsShowcase {

namespace {
// The counters of the sample run.
struct SampleRun {
    // Goes into the mission in Build; the other fields go into RaceManager. Register fills this
    // struct by position, so reordering the fields changes the sample runs without a compile error
    // wherever the types still fit.
    int tofuRequired;
    int score;
    float drift;
    int cargoHealth;
    int delivered;
    int stars;
    int coins;
};

// Finishes the sample run once the race driver's run start has cleared the counters.
class FinishSampleRun : public Behaviour {
public:
    SampleRun run{};
    Ref<RaceInterface> screen;

    void Start() override { StartSequence(Finish()); }

private:
    Sequence Finish() {
        // Without this wait the run start could set the counters back after they were written
        // here.
        co_await Wait::Frame();
        RaceManager::totalDriftScore = run.score;
        RaceManager::currentDriftScore = run.drift;
        RaceManager::currentDriftScoreRound = static_cast<int>(run.drift);
        RaceManager::cargoHealth = run.cargoHealth;
        RaceManager::tofuDelivered = run.delivered;
        RaceManager::starsCollected = run.stars;
        RaceManager::coinsCollected = run.coins;
        if (screen) screen->RaceCompleted();
    }
};

void Build(const SampleRun& run) {
    VarKeeper::Mission mission(Biome::Grass, RoadType::TwoWay, false, false, 1);
    mission.TofuRequired = run.tofuRequired;
    mission.TrackLength = 500;
    // The mission is filled in completely before it is added, and it is made current before the
    // screen and the driver exist.
    VarKeeper::SetCurrentMission(VarKeeper::AddMission(mission));

    RenderSettings::SetFog(false);
    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag("MainCamera");
    view.AddComponent<Camera>().SetBackgroundColor(Color::FromBytes(176, 214, 236));
    view.AddComponent<AudioListener>();

    RaceScreenBuilder::Parts screen = RaceScreenBuilder::Build();
    // No countdown: the run is over before it would start.
    screen.raceInterface->countdownAnimator = nullptr;
    auto& driver = GameObject::Create("RaceManager").AddComponent<RaceManager>();
    // The screen and the driver refer to each other, so both links are set by hand here.
    driver.raceInterface = screen.raceInterface;
    screen.raceInterface->raceManager = driver;
    auto& finish = GameObject::Create("SampleRun").AddComponent<FinishSampleRun>();
    finish.run = run;
    finish.screen = screen.raceInterface;
}
} // namespace

void Register() {
    // Read in field order: 2 boxes required, score 5000, drift 800, cargo 80, 2 delivered, 10
    // stars, 20 coins.
    SceneManager::RegisterScene("ResultsShowcase", [](Scene&) { Build({2, 5000, 800, 80, 2, 10, 20}); });
    SceneManager::RegisterScene("ResultsShowcasePartial", [](Scene&) { Build({3, 2400, 0, 50, 1, 3, 4}); });
}

} // namespace ResultsShowcase
