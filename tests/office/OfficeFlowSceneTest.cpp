/*
 * Drives the mission board, the production panels and the production clock inside the whole office
 * scene, reaching them by path or through their singletons. Each test starts a game, acts by
 * clicks or direct calls, lets frames pass and compares what the texts and objects show with what
 * VarKeeper holds. The expected amounts are read from VarKeeper at the moment of the check, so
 * they follow the game's tables.
 */
#include "office/CanvasMissions.h"
#include "office/OfficeFixture.h"
#include "office/ProdTimer.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/VarKeeper.h"

namespace {

// The board, the production panels and the tutorial as the office scene hosts them.
using OfficeFlowSceneTest = OfficeTest;

TEST_F(OfficeFlowSceneTest, TheOrdersButtonOpensTheBoardOnItsMissions) {
    StartGame();
    Click("OfficeInterface/GeneralCanvas/Actions/WorkspaceActions/Content/OrdersButton");
    Seconds(0.5f);
    auto* board = Find("OfficeInterface/CanvasMissions").GetComponent<CanvasMissions>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->gameObject().activeInHierarchy());
    EXPECT_EQ(board->missionsCount, VarKeeper::GetMissionsCount());
    EXPECT_EQ(board->dotsParent->childCount(), static_cast<size_t>(VarKeeper::GetMissionsCount()));
    EXPECT_EQ(board->requiredTofuText->text(), std::to_string(VarKeeper::GetMissionRequiredTofu(0)));
    EXPECT_EQ(board->playerTofu->text(), NumberFormat::Custom(VarKeeper::GetTotalTofu(), "# ##0"));
    // Paging slides the next picture into the place the board laid out for it.
    UpgradePreviewScript& picture = *board->currMissionPreview;
    // Copied by value before paging, so a transform that moves during the slide cannot change the
    // expected position.
    const glm::vec3 resting = picture.transform().localPosition();
    board->ShowNextMission();
    Seconds(1);
    EXPECT_NEAR(picture.transform().localPosition().x, resting.x, 0.2f);
    EXPECT_FLOAT_EQ(picture.transform().localPosition().y, resting.y);
    // Tofu that comes in while the board is open shows on it at once.
    VarKeeper::SpendTofu(VarKeeper::GetTotalTofu());
    // The stock has just been spent, so a total above zero can only come from this batch.
    ProdTimer::instance->ForceProduction();
    EXPECT_GT(VarKeeper::GetTotalTofu(), 0);
    EXPECT_EQ(board->playerTofu->text(), NumberFormat::Custom(VarKeeper::GetTotalTofu(), "# ##0"));
}

TEST_F(OfficeFlowSceneTest, TheProductionPanelsShowInTheirRoomsOnly) {
    StartGame();
    UIOfficeRoomsPanel& rooms =
        *Find("OfficeInterface/GeneralCanvas/RoomsPanel").GetComponent<UIOfficeRoomsPanel>();
    const struct {
        int room;
        bool tofu;
        bool storage;
    } cases[] = {{1, false, false}, {2, true, false}, {3, false, true}, {4, false, false}};
    // The game starts in room 1, so the first row checks that staying there leaves both bars
    // hidden.
    for (const auto& c : cases) {
        rooms.ChangeRoom(c.room);
        Frames(1);
        EXPECT_EQ(rooms.tofuProductionBar->activeSelf(), c.tofu) << c.room;
        EXPECT_EQ(rooms.storageFullnessBar->activeSelf(), c.storage) << c.room;
    }
}

TEST_F(OfficeFlowSceneTest, AFullStorageEnlargedByAnUpgradeProducesAgainOnceTheConstructionHasEnded) {
    StartGame();
    ProdTimer& timer = *ProdTimer::instance;
    // With the stock exactly at capacity the forced batch finds no room, and the clock switches
    // itself off.
    VarKeeper::SetTotalTofu(VarKeeper::GetStorageCapacity());
    timer.ForceProduction();
    ASSERT_FALSE(timer.isEnabled);
    VarKeeper::SetStorageLevel(2);
    // The display's 4 stands for the storage, while ChangeRoom's 4 is the garage.
    UIOfficeManager::instance->ShowUpgradeAnimation(4);
    Frames(1);
    EXPECT_FALSE(timer.isEnabled);
    while (UIOfficeManager::instance->constructing())
        Frames(1);
    EXPECT_TRUE(timer.isEnabled);
    // Both numbers are read after the construction, so the text must already carry the enlarged
    // capacity.
    EXPECT_EQ(timer.storageFullnessText->text(), std::to_string(VarKeeper::GetTotalTofu()) + " / " +
                                                     std::to_string(VarKeeper::GetStorageCapacity()));
}

} // namespace
