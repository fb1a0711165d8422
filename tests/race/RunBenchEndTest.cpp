#include <string>

#include <nlohmann/json.hpp>

#include "RaceFixture.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "race/RaceTutorial.h"
#include "shell/RunBench.h"
#include "state/VarKeeper.h"

namespace {

class RunBenchEndTest : public RaceTest {
protected:
    void TearDown() override {
        CommandLine::SetCurrent(LaunchOptions{});
        RaceTest::TearDown();
    }
};

TEST_F(RunBenchEndTest, ABenchmarkedRunEndsOnlyOnceTheResultsHavePaid) {
    SceneManager::LoadScene("ResultsShowcase");
    const int missions = VarKeeper::GetMissionsCount();
    RunBench figures;
    bool finishedBeforePaid = false;
    for (int frame = 0; frame < 3600 && !figures.RunEnded(); ++frame) {
        Engine::Frame();
        figures.AddFrame();
        GameObject* driver = GameObject::Find("RaceManager");
        RaceManager* race = driver ? driver->GetComponent<RaceManager>() : nullptr;
        if (race && race->raceInterface->raceCompleted() && !figures.RunEnded()) finishedBeforePaid = true;
    }
    ASSERT_TRUE(figures.RunEnded());
    EXPECT_TRUE(finishedBeforePaid);
    // The store holds the run's outcome by then.
    EXPECT_EQ(VarKeeper::GetCompletedRaces(), 1);
    EXPECT_EQ(VarKeeper::GetMissionsCount(), missions - 1);
    const std::string report = figures.Report(false);
    EXPECT_NE(report.find("\"results_paid\": true"), std::string::npos) << report;
}

// The drive is what the race's streaming costs: its frames begin a second of game time after the race scene
// appeared and stop with the finish; the frames before and after belong to the run but not to the drive.
TEST_F(RunBenchEndTest, TheDriveRunsFromTheRacesSecondSecondToTheFinish) {
    PlayerPrefs::SetInt(RaceTutorial::kDoneKey, 1);
    LaunchOptions options;
    options.autopilot = true;
    CommandLine::SetCurrent(options);
    VarKeeper::Mission mission;
    mission.roadType = RoadType::OneWay;
    mission.TrackLength = 120;
    mission.TofuRequired = 1;
    mission.TrackDifficulty = 1;
    VarKeeper::SetCurrentMission(VarKeeper::AddMission(mission));
    SceneManager::LoadScene("TrackScene");

    RunBench figures;
    auto* screen = GameObject::Find("RaceInterface")->GetComponent<RaceInterface>();
    int framesBeforeFinish = 0, frames = 0;
    // Two seconds past the finish, into the results. The bound only stops a run that never finishes: the same
    // seed drives differently in a GCC and in a clang build, and the clang run needs more than 120 s.
    for (int after = 0; frames < 60 * 240 && after < 120; ++frames) {
        if (screen->raceCompleted())
            ++after;
        else
            ++framesBeforeFinish;
        Engine::Frame();
        figures.AddFrame();
    }
    ASSERT_TRUE(screen->raceCompleted());
    const nlohmann::json report = nlohmann::json::parse(figures.Report(false));
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "TrackScene");
    EXPECT_EQ(report["scenes"]["TrackScene"]["frames"], frames);
    EXPECT_GT(report["scenes"]["TrackScene"]["first_frame_seconds"].get<double>(), 0);
    // The frame that finishes the race is the drive's last one.
    EXPECT_EQ(report["drive"]["frames"], framesBeforeFinish - 60) << report.dump(2);
    const nlohmann::json& cpu = report["drive"]["cpu_frame_ms"];
    EXPECT_GT(cpu["p50"].get<double>(), 0);
    EXPECT_LE(cpu["p50"].get<double>(), cpu["max"].get<double>());
    EXPECT_LE(report["drive"]["slowest_frame_at_seconds"].get<double>(), framesBeforeFinish / 60.0);
}

} // namespace
