/*
 * Drives the mission board through its methods, its start button and simulated keys and drags,
 * then reads back labels, colours, arrows, dots and picture positions. Each test puts its missions
 * into VarKeeper before opening the office, because the board is read from there. Tests that
 * depend on the stock set it once the office is open and lay the board out again. Paging moves the
 * selection at once while the pictures glide over the following frames, so selection is checked
 * directly and resting places only after time has run.
 */
#include <string>
#include <vector>

#include "office/CanvasMissions.h"
#include "office/MissionGenerator.h"
#include "office/OfficeFlowFixture.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

namespace {

// Tofu and length are overwritten after construction, so a test's outcome rests on its own figures
// and not on what the constructor chose.
VarKeeper::Mission Order(int tofu, int length, int difficulty) {
    VarKeeper::Mission mission(Biome::Grass, RoadType::TwoWay, false, false, difficulty);
    mission.TofuRequired = tofu;
    mission.TrackLength = length;
    return mission;
}

class CanvasMissionsTest : public OfficeFlowTest {
protected:
    CanvasMissions& screen() { return *board.screen; }
    // Replaces the board by these missions, opens it on the first, and then sets the stock (the office's
    // first production step has gone in by then).
    void OpenBoardWith(const std::vector<VarKeeper::Mission>& missions, int stored) {
        SetMissionCount(0);
        for (const VarKeeper::Mission& mission : missions)
            VarKeeper::AddMission(mission);
        OpenOffice(true);
        VarKeeper::SetTotalTofu(stored);
        // The stock has just changed behind the open screen, so the notice, colours and button
        // must be worked out again before a test reads them.
        screen().UpdateLayout();
    }
    // Compares with the screen's own red, so the tests hold if that colour is changed.
    bool Red(const Text& label) { return label.color() == screen().redText; }
};

TEST_F(CanvasMissionsTest, TheLockSaysWhatIsMissingAndTheTofuNoticeWins) {
    const int capacity = VarKeeper::GetActiveVehicleCapacity();
    // The third case stores capacity − 2, so a capacity of at least 3 keeps its stock and its
    // order above zero.
    ASSERT_GE(capacity, 3);
    struct Case {
        int stored;
        int required;
        const char* notice; // nullptr: the mission can be started
        bool tofuRed;
        bool capacityRed;
    };
    // With a capacity of 3 the cases are 8 stored for 3 asked, 4 for 5, 1 for 2, and 8 for 4. An
    // order equal to the capacity still passes. In the second case both limits fail and both
    // figures turn red, but there is room for one notice and the tofu one is shown.
    const Case cases[] = {
        {capacity + 5, capacity, nullptr, false, false},
        {capacity + 1, capacity + 2, "MISSION_LOCKED_TOFU_REQ", true, true},
        {capacity - 2, capacity - 1, "MISSION_LOCKED_TOFU_REQ", true, false},
        {capacity + 5, capacity + 1, "MISSION_LOCKED_CAP_REQ", false, true},
    };
    for (const Case& c : cases) {
        OpenBoardWith({Order(c.required, 1100, 2)}, c.stored);
        const std::string context =
            std::to_string(c.stored) + " stored, " + std::to_string(c.required) + " asked";
        EXPECT_EQ(screen().missionAlert->activeSelf(), c.notice != nullptr) << context;
        if (c.notice) {
            EXPECT_EQ(screen().missionAlertText->text(), TextKeeper::GetLocalizationValue(c.notice))
                << context;
        }
        EXPECT_EQ(Red(*screen().requiredTofuText), c.tofuRed) << context;
        EXPECT_EQ(Red(*screen().carCapacityText), c.capacityRed) << context;
        EXPECT_EQ(screen().startMissionButon->interactable(), c.notice == nullptr) << context;
        EXPECT_FLOAT_EQ(screen().startMissionText->color().a, c.notice ? 128.0f / 255 : 1.0f) << context;
        EXPECT_EQ(screen().requiredTofuText->text(), std::to_string(c.required));
        EXPECT_EQ(screen().carCapacityText->text(), std::to_string(capacity));
    }
}

TEST_F(CanvasMissionsTest, TheFiguresNameTheRoadLengthAndDifficulty) {
    OpenBoardWith({Order(1, 500, 1), Order(1, 1100, 2), Order(1, 1700, 3)}, 50);
    const char* lengths[] = {"TRACK_SHORT", "TRACK_MIDDLE", "TRACK_LONG"};
    const char* difficulties[] = {"TRACK_EASY", "TRACK_NORMAL", "TRACK_HARD"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screen().selectedMission, i);
        EXPECT_EQ(screen().trackLengthText->text(), TextKeeper::GetLocalizationValue(lengths[i]));
        EXPECT_EQ(screen().trackDifficultyText->text(), TextKeeper::GetLocalizationValue(difficulties[i]));
        EXPECT_EQ(screen().rewardText->text(), NumberFormat::N0(VarKeeper::GetMissionReward(i)));
        // A mission may have no title, in which case the label is expected to be empty.
        EXPECT_EQ(screen().missionTitle->text(), VarKeeper::GetMissionTitle(i).value_or(""));
        EXPECT_EQ(screen().leftArrow->activeSelf(), i > 0);
        EXPECT_EQ(screen().rightArrow->activeSelf(), i < 2);
        // The third pass calls this on the last mission, which is what the check after the loop
        // relies on.
        screen().ShowNextMission();
    }
    // Past the last mission the arrow does nothing.
    EXPECT_EQ(screen().selectedMission, 2);
    // The length's limits belong to the shorter kind.
    EXPECT_STREQ(CanvasMissions::TrackLengthKey(1000), "TRACK_SHORT");
    // Both limits are inclusive: 1000 is still short and 1500 still middle.
    EXPECT_STREQ(CanvasMissions::TrackLengthKey(1500), "TRACK_MIDDLE");
}

TEST_F(CanvasMissionsTest, ThePageDotsAreCentredUnderThePictures) {
    for (int count : {1, 4, 7}) {
        VarKeeper::SetOfficeLevel(6);
        SetMissionCount(count);
        OpenOffice(true);
        // The selection is written directly, without paging, so UpdateInfo has to be called for
        // the dots to follow it.
        screen().selectedMission = count - 1;
        screen().UpdateInfo();
        Engine::Frame();
        RectTransform& dots = *screen().dotsParent;
        // Dots stand 50 apart starting at the parent's origin, so the parent moves left by half
        // the row's width. For 4 dots that is −75, which puts them at −75, −25, 25 and 75; a
        // single dot stays at 0.
        EXPECT_FLOAT_EQ(dots.localPosition().x, (1.0f - count) * 25) << count;
        EXPECT_FLOAT_EQ(dots.localPosition().y, -1050) << count;
        EXPECT_EQ(dots.sizeDelta(), glm::vec2(50, 50));
        ASSERT_EQ(static_cast<int>(dots.childCount()), count);
        for (int i = 0; i < count; ++i) {
            const Transform& dot = dots.GetChild(i);
            EXPECT_EQ(dot.gameObject().name(), "dot" + std::to_string(i));
            EXPECT_EQ(dot.localPosition(), glm::vec3(static_cast<float>(i) * 50, 100, 0));
            EXPECT_EQ(dot.gameObject().GetComponent<Image>()->sprite(),
                      i == count - 1 ? screen().activeDot : screen().inactiveDot);
        }
    }
}

TEST_F(CanvasMissionsTest, AnEmptyBoardShowsItsMessageInsteadOfAMission) {
    OpenBoardWith({}, 0);
    for (const Ref<GameObject>& object : screen().noOrdersShowObjects)
        EXPECT_TRUE(object->activeSelf());
    for (const Ref<GameObject>& object : screen().noOrdersHideObjects)
        EXPECT_FALSE(object->activeSelf());
    // Paging and starting do nothing.
    screen().ShowNextMission();
    screen().SetupNextUpgrade();
    screen().StopMoveUpgrade(-1);
    screen().RunMission();
    EXPECT_EQ(screen().selectedMission, 0);
    // A successful start writes this key, so its absence shows that RunMission stopped before
    // doing anything lasting.
    EXPECT_FALSE(PlayerPrefs::HasKey("office_tutorial"));
}

TEST_F(CanvasMissionsTest, StartingAMissionSpendsItsTofuOnceAndLeavesForTheRun) {
    OpenBoardWith({Order(1, 500, 1), Order(3, 500, 1)}, 7);
    screen().ShowNextMission();
    screen().startMissionButon->Press();
    // Starts again while the first start is still leaving the office. The order takes 3 of the 7
    // tofu, leaving 4; paying twice would leave 1.
    screen().RunMission();
    EXPECT_EQ(VarKeeper::GetTotalTofu(), 4);
    EXPECT_EQ(VarKeeper::GetCurrentMission(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("office_tutorial", 0), 1);
    // Leaving takes a number of frames, so the loop waits for the run's scene to appear and gives
    // up after 600.
    for (int i = 0; i < 600 && !GameObject::Find("RaceStandIn"); ++i)
        Engine::Frame();
    EXPECT_NE(GameObject::Find("RaceStandIn"), nullptr);
}

TEST_F(CanvasMissionsTest, ALockedMissionCannotBeStarted) {
    OpenBoardWith({Order(3, 500, 1)}, 1);
    // Calls the method directly, past the disabled button, so the method itself has to refuse an
    // order of 3 with 1 in stock.
    screen().RunMission();
    EXPECT_EQ(VarKeeper::GetTotalTofu(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("office_tutorial"));
}

TEST_F(CanvasMissionsTest, TheAdvertisementRewardFillsTwoFreePlaces) {
    SetMissionCount(VarKeeper::GetMaxMissionsCount() - 2);
    OpenOffice(true);
    screen().MissionAdReward();
    EXPECT_EQ(VarKeeper::GetMissionsCount(), VarKeeper::GetMaxMissionsCount());
    EXPECT_EQ(screen().missionsCount, VarKeeper::GetMaxMissionsCount());
    // A full board has no place for another order, so the generator has to be off.
    EXPECT_FALSE(board.missionGenerator->isEnabled);
}

TEST_F(CanvasMissionsTest, ArrowPagingSlidesTheOldPictureOutAndTheNewOneIn) {
    OpenBoardWith({Order(1, 500, 1), Order(2, 1100, 2)}, 50);
    Engine::Frame();
    UpgradePreviewScript& prev = *screen().prevMissionPreview;
    UpgradePreviewScript& curr = *screen().currMissionPreview;
    const float restingY = curr.transform().localPosition().y;
    // The side positions must lie on either side of the centre, or the comparisons below would not
    // prove a direction.
    ASSERT_LT(curr.leftPos.x, curr.centerPos.x);
    ASSERT_GT(curr.rightPos.x, curr.centerPos.x);
    screen().ShowNextMission();
    // The new picture comes in from beyond the right edge, the old one leaves from the middle.
    EXPECT_EQ(curr.transform().localPosition().x, curr.rightPos.x);
    // Both pictures are put in their starting places within the call, before a frame runs, so
    // exact equality holds here; after the glide a tolerance is needed.
    EXPECT_EQ(prev.transform().localPosition().x, prev.centerPos.x);
    Engine::Frame();
    EXPECT_LT(curr.transform().localPosition().x, curr.rightPos.x);
    RunSeconds(1);
    EXPECT_NEAR(curr.transform().localPosition().x, curr.centerPos.x, 0.2f);
    EXPECT_NEAR(prev.transform().localPosition().x, prev.leftPos.x, 0.2f);
    EXPECT_FALSE(curr.moving);
    // The picture comes to rest where the board put it.
    EXPECT_FLOAT_EQ(curr.transform().localPosition().y, restingY);

    // On the desktop the arrow keys page the same way.
    Input::InjectKey("left", true);
    Engine::Frame();
    // The key is released after one frame, and the selection is expected to move by one step for
    // each press.
    Input::InjectKey("left", false);
    EXPECT_EQ(screen().selectedMission, 0);
    Input::InjectKey("right", true);
    Engine::Frame();
    Input::InjectKey("right", false);
    EXPECT_EQ(screen().selectedMission, 1);
}

TEST_F(CanvasMissionsTest, AQuickSwipePagesAndAShortSlowOneSnapsBack) {
    // The tutorial's message would cover the board.
    PlayerPrefs::SetInt("office_tutorial", 1);
    OpenBoardWith({Order(1, 500, 1), Order(2, 1100, 2), Order(3, 1700, 3)}, 50);
    Engine::Frame();
    UpgradePreviewScript& curr = *screen().currMissionPreview;
    const glm::vec2 centre = curr.centerPos;

    // 100 pixels to the left in 3 frames (0.05 s): further than the small limit.
    Drag({400, 600}, {300, 600}, 3);
    EXPECT_EQ(screen().selectedMission, 1);
    RunSeconds(1);
    EXPECT_NEAR(curr.transform().localPosition().x, centre.x, 0.2f);

    // 100 pixels to the right over a second: short of ten times the limit. The picture that showed the
    // mission glides back to the middle, the one that was coming in goes back off the left edge.
    Drag({200, 600}, {300, 600}, 60);
    EXPECT_EQ(screen().selectedMission, 1);
    RunSeconds(1);
    // Even a cancelled drag gives the shown mission's picture to the prev preview, and snapping
    // back does not return it. After a snap back the middle picture is therefore prev's, while
    // after a completed page turn it is curr's.
    EXPECT_NEAR(screen().prevMissionPreview->transform().localPosition().x, centre.x, 0.2f);
    EXPECT_NEAR(curr.transform().localPosition().x, curr.leftPos.x, 0.2f);

    // A quick swipe to the right pages back; at the first mission another one only snaps back.
    Drag({200, 600}, {300, 600}, 3);
    EXPECT_EQ(screen().selectedMission, 0);
    // There is no mission before index 0, so even a swipe fast enough to page must leave the
    // selection alone.
    Drag({200, 600}, {300, 600}, 3);
    EXPECT_EQ(screen().selectedMission, 0);
    RunSeconds(1);
    EXPECT_NEAR(screen().prevMissionPreview->transform().localPosition().x, centre.x, 0.2f);
}

} // namespace
