/*
 * Checks the clock that adds missions to the office board, both while the office is open and for
 * time spent away. Each test sets the stored progress and the device's clock, opens the office
 * through the fixture and then reads the clock's fields and VarKeeper's mission count. The state
 * has to be in place before OpenOffice(), which builds the board and runs its first frame, in
 * which the clock catches up.
 */
#include "office/MissionGenerator.h"
#include "office/OfficeFlowFixture.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/VarKeeper.h"

namespace {

using MissionGeneratorTest = OfficeFlowTest;

// The cases fit 500 s at level 1 plus 300 s for each further level, so level 6 gives 500 + 5 * 300
// = 2000.
TEST_F(MissionGeneratorTest, ThePeriodGrowsWithTheOfficeLevel) {
    const std::pair<int, float> cases[] = {{1, 500}, {2, 800}, {3, 1100}, {6, 2000}};
    for (const auto& [level, period] : cases) {
        VarKeeper::SetOfficeLevel(level);
        EXPECT_FLOAT_EQ(MissionGenerator::MissionPeriod(), period) << "office level " << level;
    }
}

TEST_F(MissionGeneratorTest, OpeningAfterAnAbsenceAddsTheMissionsThatFellDue) {
    VarKeeper::SetOfficeLevel(2);
    const int quota = VarKeeper::GetMaxMissionsCount();
    struct Case {
        int freePlaces;
        int added;
        bool running;
    };
    // 2000 s at 800 s a mission: two missions, and 400 s of the third period left if there is room.
    for (const Case& c : {Case{3, 2, true}, Case{2, 2, false}}) {
        // The stores are made anew for each case, but stored progress survives, so office level 2
        // and its 800 s period still hold.
        CreateStores();
        SetMissionCount(quota - c.freePlaces);
        Application::SetUtcNowOverride(VarKeeper::GetMissionGenTime() + 2000);
        OpenOffice();
        MissionGenerator& clock = *board.missionGenerator;
        EXPECT_EQ(VarKeeper::GetMissionsCount(), quota - c.freePlaces + c.added) << c.freePlaces;
        EXPECT_EQ(clock.isEnabled, c.running) << c.freePlaces;
        if (c.running) {
            // The clock's first step has already taken a second off.
            EXPECT_FLOAT_EQ(clock.timerLeft, 399) << c.freePlaces;
        } else {
            // A full board drops the 400 s left over: the timer stands at a whole period and its
            // label is empty.
            EXPECT_FLOAT_EQ(clock.timerLeft, 800);
            EXPECT_EQ(clock.missionTimer->text(), "");
        }
    }
}

TEST_F(MissionGeneratorTest, CatchingUpKeepsThePartOfThePeriodAlreadyGone) {
    // 1200 s away at 500 s a mission: two missions, and the third period, 200 s in, keeps those 200 s across
    // a three-second trip to the background.
    SetMissionCount(VarKeeper::GetMaxMissionsCount() - 4);
    const std::int64_t start = VarKeeper::GetMissionGenTime();
    Application::SetUtcNowOverride(start + 1200);
    OpenOffice();
    MissionGenerator& clock = *board.missionGenerator;
    EXPECT_EQ(VarKeeper::GetMissionsCount(), VarKeeper::GetMaxMissionsCount() - 2);
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), start + 1000);
    Application::SetUtcNowOverride(start + 1203);
    clock.OnApplicationPause(true);
    clock.OnApplicationPause(false);
    // Both pause calls see the same clock time, so the three seconds can only be counted from the
    // stored generation time: 203 s gone leaves 297, and the first step after the return makes it
    // 296.
    EXPECT_FLOAT_EQ(clock.timerLeft, 500 - 203 - 1);
}

TEST_F(MissionGeneratorTest, TheClockAddsAMissionWhenThePeriodEndsAndStopsOnAFullBoard) {
    SetMissionCount(VarKeeper::GetMaxMissionsCount() - 2);
    OpenOffice();
    MissionGenerator& clock = *board.missionGenerator;
    ASSERT_TRUE(clock.isEnabled);
    EXPECT_FLOAT_EQ(clock.timerLeft, 499);
    EXPECT_EQ(clock.missionTimer->text(), "New order in 08:19");
    int raised = 0;
    clock.missionGenCompleteEvent.Subscribe([&raised] { ++raised; });

    // Shortening the timer avoids running a whole period. The run lasts a little longer than the
    // time left, so a new period has begun by its end and the timer is near 500 again.
    clock.timerLeft = 2;
    RunSeconds(3.2f);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(VarKeeper::GetMissionsCount(), VarKeeper::GetMaxMissionsCount() - 1);
    EXPECT_TRUE(clock.isEnabled);
    EXPECT_GT(clock.timerLeft, 490);

    clock.timerLeft = 1;
    RunSeconds(2.2f);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(VarKeeper::GetMissionsCount(), VarKeeper::GetMaxMissionsCount());
    EXPECT_FALSE(clock.isEnabled);
    EXPECT_EQ(clock.missionTimer->text(), "");
}

TEST_F(MissionGeneratorTest, TheEmptyBoardSaysWhenTheNextMissionArrives) {
    SetMissionCount(0);
    OpenOffice(true);
    MissionGenerator& clock = *board.missionGenerator;
    // The opening frame brings 500 s down to 499 and this second to 498, which is 8 * 60 + 18.
    RunSeconds(1);
    EXPECT_EQ(clock.missionTimerText->text(), "No orders right now.\nThe next one arrives in 08:18");
}

} // namespace
