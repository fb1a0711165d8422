#include <string>

#include "RaceFixture.h"
#include "platform/core/SceneManager.h"
#include "shell/RunBench.h"
#include "state/VarKeeper.h"

namespace {

class RunBenchEndTest : public RaceTest {};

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

} // namespace
