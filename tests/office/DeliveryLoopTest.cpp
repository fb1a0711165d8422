// The whole loop as a player plays it: the office's buttons pressed with touches, the board, a run driven
// by the autopilot through its steering and brake, the results skipped with taps, and back to the office.
#include <gtest/gtest.h>

#include "office/CanvasMissions.h"
#include "office/OfficeFixture.h"
#include "office/UIOfficeManager.h"
#include "platform/core/Application.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "race/RaceInterface.h"
#include "shell/InterfaceTouch.h"
#include "state/VarKeeper.h"

namespace {

class DeliveryLoopTest : public OfficeTest {
protected:
    // A finger down and up on the middle of a button, a frame apart.
    static void Tap(const std::string& path) {
        const glm::vec2 centre = InterfaceTouch::Centre(Find(path));
        InterfaceTouch::Down(1, centre);
        Engine::Frame();
        InterfaceTouch::Up(1, centre);
        Engine::Frame();
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
    static bool WaitForScene(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && ActiveScene() != name; ++i)
            Engine::Frame();
        return ActiveScene() == name;
    }
    static RaceInterface* Race() {
        for (GameObject* root : World::Get().activeScene().GetRootGameObjects())
            if (auto* race = root->GetComponent<RaceInterface>()) return race;
        return nullptr;
    }
};

TEST_F(DeliveryLoopTest, ABoardMissionIsDrivenPaidAndTheOfficeShowsTheOutcome) {
    LaunchOptions options;
    options.autopilot = true;
    CommandLine::SetCurrent(options);
    StartGame();

    const int moneyBefore = VarKeeper::GetPlayerMoney();
    const float expBefore = VarKeeper::GetPlayerExp();
    const int tofuBefore = VarKeeper::GetTotalTofu();
    const int missionsBefore = VarKeeper::GetMissionsCount();

    Tap("OfficeInterface/GeneralCanvas/Actions/WorkspaceActions/Content/OrdersButton");
    Seconds(1);
    auto& board = *Find("OfficeInterface/CanvasMissions").GetComponent<CanvasMissions>();
    ASSERT_TRUE(board.gameObject().activeInHierarchy()) << "the orders button opens the board";
    // Page to a mission that the storage and the car allow, as a player would.
    for (int i = 0; i < missionsBefore && !board.CanStartSelectedMission(); ++i) {
        Tap("OfficeInterface/CanvasMissions/MissionView/RightArrow");
        Seconds(0.5f);
    }
    ASSERT_TRUE(board.CanStartSelectedMission()) << "a fresh player can start one of the first missions";
    const int required = VarKeeper::GetMissionRequiredTofu(board.selectedMission);
    Tap("OfficeInterface/CanvasMissions/MissionView/StartMissionButton");
    ASSERT_TRUE(WaitForScene("TrackScene", 5));
    EXPECT_EQ(VarKeeper::GetTotalTofu(), tofuBefore - required);

    // The autopilot drives until the results have paid; every second a tap skips a counting stage.
    RaceInterface* race = nullptr;
    for (int second = 0; second < 400; ++second) {
        race = Race();
        ASSERT_TRUE(race);
        ASSERT_FALSE(race->raceFailed()) << "the run failed";
        if (race->resultsPaid()) break;
        if (race->canvasRaceComplete && race->canvasRaceComplete->activeInHierarchy()) {
            InterfaceTouch::Down(2, {270, 300});
            Engine::Frame();
            InterfaceTouch::Up(2, {270, 300});
        }
        Seconds(1);
    }
    ASSERT_TRUE(race && race->resultsPaid()) << "the run did not finish within 400 s";
    Seconds(3); // the buttons come in
    Tap("RaceInterface/CanvasRaceComplete/Panel/Buttons/Office");
    ASSERT_TRUE(WaitForScene("OfficeScene", 5));

    EXPECT_EQ(VarKeeper::GetCompletedRaces(), 1);
    EXPECT_GT(VarKeeper::GetPlayerMoney(), moneyBefore);
    EXPECT_TRUE(VarKeeper::GetPlayerExp() > expBefore || VarKeeper::GetPlayerLvl() > 1);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), tofuBefore - required);
    EXPECT_EQ(VarKeeper::GetMissionsCount(), missionsBefore - 1);
    // What the office shows is what the store holds: it was read back from disk as the office opened.
    const std::filesystem::path store = PlayerPrefs::OpenPath();
    PlayerPrefs::Reset();
    PlayerPrefs::Open(store);
    EXPECT_EQ(PlayerPrefs::GetInt("player_money"), VarKeeper::GetPlayerMoney());
    EXPECT_EQ(PlayerPrefs::GetInt("completed_races"), 1);
}

} // namespace
