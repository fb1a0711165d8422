/*
 * Checks when the office greets a new player and where its pointer appears. The tests open the
 * office through the flow fixture and let time pass with RunSeconds. For the pointer they set the
 * room or the main screen directly and run one frame, since the pointer picks up such changes on
 * its next update. Stored progress has to be set before OpenOffice.
 */
#include "office/OfficeTutorial.h"
#include "office/OfficeFlowFixture.h"
#include "office/ToturialNewOrder.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

using OfficeTutorialTest = OfficeFlowTest;

TEST_F(OfficeTutorialTest, AFirstVisitGreetsAfterASecondAndTheMessageClosesLeavingThePointer) {
    OpenOffice();
    // The greeting is due after one second, and the two waits check at 0.8 and 1.2 seconds.
    RunSeconds(0.8f);
    EXPECT_FALSE(tutorial.window->activeSelf());
    RunSeconds(0.4f);
    EXPECT_TRUE(tutorial.window->activeSelf());
    EXPECT_TRUE(
        tutorial.tutorial->window1Animator->GetCurrentAnimatorStateInfo(0).IsName("ShowSimpleMessage"));
    EXPECT_TRUE(tutorial.pointer->gameObject().activeSelf());
    tutorial.okButton->Press();
    EXPECT_FALSE(tutorial.window->activeSelf());
    EXPECT_TRUE(tutorial.pointer->gameObject().activeSelf());
}

TEST_F(OfficeTutorialTest, AfterAStartedMissionTheOfficeNoLongerGreets) {
    PlayerPrefs::SetInt("office_tutorial", 1);
    OpenOffice();
    // Twice the greeting's delay, so a late greeting would be seen too.
    RunSeconds(2);
    EXPECT_FALSE(tutorial.window->activeSelf());
    EXPECT_FALSE(tutorial.pointer->gameObject().activeSelf());
}

TEST_F(OfficeTutorialTest, ThePointerSitsHigherInTheOfficeRoom) {
    OpenOffice();
    const ToturialNewOrder& follow = *tutorial.pointer;
    EXPECT_EQ(follow.activeRoomPos.y, 600);
    EXPECT_EQ(follow.inActiveRoomPos.y, 300);
    RunSeconds(1.2f);
    auto& rt = static_cast<RectTransform&>(tutorial.pointer->transform());
    for (int room : {1, 2, 3, 4}) {
        roomsPanel->roomid = room;
        Engine::Frame();
        EXPECT_EQ(rt.anchoredPosition(), room == 1 ? follow.activeRoomPos : follow.inActiveRoomPos) << room;
    }
}

// Until the first delivery the pointer shows where the orders button is, and nowhere else: not over another
// room's buttons and not over an open panel, whose controls it would cover.
TEST_F(OfficeTutorialTest, ThePointerShowsOnlyOnTheOfficeRoomsMainScreen) {
    OpenOffice();
    GameObject& managerObject = GameObject::Create("UIOfficeManager");
    auto& manager = managerObject.AddComponent<UIOfficeManager>();
    GameObject& mainScreen = GameObject::Create("GeneralCanvas");
    // An open panel is imitated by switching this canvas off, so no real panel is needed.
    manager.generalCanvas = mainScreen;
    RunSeconds(1.2f);
    const ToturialNewOrder& follow = *tutorial.pointer;
    const Transform& pointer = tutorial.pointer->transform();
    // Without children the inner loop below would check nothing and still pass.
    ASSERT_GT(pointer.childCount(), 0);
    struct Case {
        int room;
        bool panelOpen;
        bool shown;
    };
    // The last case repeats the first, to show that the pointer comes back after being hidden.
    for (const Case c : {Case{1, false, true}, Case{2, false, false}, Case{1, true, false},
                         Case{4, true, false}, Case{1, false, true}}) {
        roomsPanel->roomid = c.room;
        mainScreen.SetActive(!c.panelOpen);
        Engine::Frame();
        EXPECT_EQ(follow.shown(), c.shown) << c.room << " " << c.panelOpen;
        for (int i = 0; i < pointer.childCount(); ++i)
            EXPECT_EQ(pointer.GetChild(i).gameObject().activeSelf(), c.shown) << c.room << " " << c.panelOpen;
    }
}

} // namespace
