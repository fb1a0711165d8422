#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/office/UpgradePanel.h"
#include "content/ui/Theme.h"
#include "office/ButtonPushScript.h"
#include "office/BuyUpgradeButton.h"
#include "office/CanvasUpgrade.h"
#include "office/FillBar.h"
#include "office/MissionGenerator.h"
#include "office/OfficeScreensFixture.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/VarKeeper.h"

namespace {

using Type = CanvasUpgrade::UpgradeType;

class CanvasUpgradeTest : public OfficeScreensTest {
protected:
    // Opens the room's upgrade screen with the rooms at `level`, the player at `playerLevel` with `money`.
    CanvasUpgrade& OpenScreen(Type type, int level, int playerLevel = 10, int money = 100000) {
        Open([this, type] { parts = UpgradePanel::Build(nullptr, type); },
             [=] {
                 VarKeeper::SetOfficeLevel(level);
                 VarKeeper::SetTofuLevel(level);
                 VarKeeper::SetGarageLevel(level);
                 VarKeeper::SetStorageLevel(level);
                 VarKeeper::SetPlayerLevel(playerLevel);
                 VarKeeper::SetPlayerMoney(money);
             });
        parts.root->SetActive(true);
        parts.screen->UpdateLayout();
        Engine::RunFrames(1);
        return *parts.screen;
    }
    std::string Shown(const Ref<Text>& label) const { return label ? label->text() : "<none>"; }
    bool Visible(const Ref<GameObject>& object) const { return object && object->activeSelf(); }
    bool ButtonShown() const { return parts.buyButton->gameObject().activeSelf(); }
    bool ButtonUsable() const { return parts.buyButton->interactable(); }
    float ButtonAlpha() const { return parts.buyButton->gameObject().GetComponent<Image>()->color().a; }

    UpgradePanel::Parts parts;
};

// An office at level 2 opens on level 3, the next one to buy; beyond it the levels are locked, before it
// bought; the dots mark the bought levels.
TEST_F(CanvasUpgradeTest, OpensOnTheNextLevelWithLocksAndBoughtLevels) {
    CanvasUpgrade& screen = OpenScreen(Type::office, 2);
    EXPECT_EQ(screen.selectedUpgrade, 3);
    EXPECT_EQ(Shown(screen.upgradeLevel), "LEVEL 3");
    EXPECT_TRUE(ButtonShown());
    EXPECT_TRUE(ButtonUsable());
    EXPECT_FALSE(Visible(screen.lockedUpgrade));
    EXPECT_EQ(Shown(screen.buttonUpgradeText), "2 000");
    EXPECT_TRUE(Visible(screen.leftArrow));
    EXPECT_TRUE(Visible(screen.rightArrow));

    screen.ShowNextUpgrade();
    EXPECT_EQ(Shown(screen.lockedUpgradeText), "Buy the previous level first");
    EXPECT_EQ(screen.lockedUpgradeText->color(), screen.lockedUpgradeColor);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(ButtonUsable());
    EXPECT_FLOAT_EQ(ButtonAlpha(), 128.0f / 255.0f);

    for (int level : {2, 1}) {
        SCOPED_TRACE(level);
        while (screen.selectedUpgrade > level)
            screen.ShowPreviousUpgrade();
        EXPECT_FALSE(ButtonShown());
        EXPECT_TRUE(Visible(screen.lockedUpgrade));
        EXPECT_EQ(Shown(screen.lockedUpgradeText), "Bought");
        EXPECT_EQ(screen.lockedUpgradeText->color(), screen.boughtUpgradeColor);
    }
    EXPECT_FALSE(Visible(screen.leftArrow));

    // Six dots centred under the screen; the bought ones show the done pictures, level 1 the active one.
    ASSERT_EQ(screen.dotNav.size(), 6u);
    EXPECT_EQ(screen.dotNav[0]->gameObject().name(), "dot1");
    EXPECT_EQ(screen.dotsParent->localPosition(), glm::vec3(-125, -1050, 0));
    EXPECT_EQ(screen.dotNav[0]->sprite(), screen.activeDotDone);
    EXPECT_EQ(screen.dotNav[1]->sprite(), screen.inactiveDotDone);
    EXPECT_EQ(screen.dotNav[2]->sprite(), screen.inactiveDot);
    // Drawn in the ink that reads on the page (white dots and checks were all but lost on cream).
    for (const auto& dot : screen.dotNav)
        EXPECT_EQ(dot->color(), Theme::kInk);
}

TEST_F(CanvasUpgradeTest, ARoomAtItsLastLevelOpensOnItBought) {
    CanvasUpgrade& screen = OpenScreen(Type::storage, 6);
    EXPECT_EQ(screen.selectedUpgrade, 6);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(Shown(screen.lockedUpgradeText), "Bought");
    EXPECT_FALSE(Visible(screen.rightArrow));
}

// The next level is out of reach for a low player level, and the button turns red without the money.
TEST_F(CanvasUpgradeTest, PlayerLevelAndMoneyKeepThePurchaseImpossible) {
    CanvasUpgrade& low = OpenScreen(Type::tofu, 2, 2);
    EXPECT_EQ(Shown(low.lockedUpgradeText), "Requires player level 3");
    EXPECT_FALSE(ButtonUsable());
    EXPECT_FLOAT_EQ(ButtonAlpha(), 128.0f / 255.0f);

    CanvasUpgrade& poor = OpenScreen(Type::tofu, 2, 10, 1999);
    EXPECT_FALSE(Visible(poor.lockedUpgrade));
    EXPECT_FALSE(ButtonUsable());
    EXPECT_FLOAT_EQ(ButtonAlpha(), 1.0f);
    EXPECT_TRUE(poor.buttonUpgrade->needMoreGold->activeSelf());
    EXPECT_EQ(parts.buyButton->gameObject().GetComponent<Image>()->sprite(),
              poor.buttonUpgrade->bps->disabledButtonSprite);
}

struct GainCase {
    Type type;
    int level;
    Ref<Text> CanvasUpgrade::*label;
    std::string expected;
};

// Level 1 shows the room's values, later levels the gain over the level before.
TEST_F(CanvasUpgradeTest, ShowsTheGainOverThePreviousLevel) {
    const std::vector<GainCase> cases = {
        {Type::office, 1, &CanvasUpgrade::missionsQuantityValue, "5"},
        {Type::office, 1, &CanvasUpgrade::rewardBonusValue, "10%"},
        {Type::office, 2, &CanvasUpgrade::missionsQuantityValue, "+1"},
        {Type::office, 2, &CanvasUpgrade::rewardBonusValue, "+50%"},
        {Type::office, 3, &CanvasUpgrade::rewardBonusValue, "+20%"},
        {Type::tofu, 1, &CanvasUpgrade::productionTimeValue, "60 sec"},
        {Type::tofu, 2, &CanvasUpgrade::productionTimeValue, "-10 sec"},
        {Type::tofu, 3, &CanvasUpgrade::productionTimeValue, "+20 sec"},
        {Type::tofu, 2, &CanvasUpgrade::productionVolumeValue, "+1"},
        {Type::storage, 1, &CanvasUpgrade::riseStorageValue, "8"},
        {Type::storage, 3, &CanvasUpgrade::riseStorageValue, "+10"},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(std::string(CanvasUpgrade::RoomName(c.type)) + " level " + std::to_string(c.level));
        CanvasUpgrade& screen = OpenScreen(c.type, 1);
        while (screen.selectedUpgrade > c.level)
            screen.ShowPreviousUpgrade();
        while (screen.selectedUpgrade < c.level)
            screen.ShowNextUpgrade();
        EXPECT_EQ(Shown(screen.*c.label), c.expected);
    }
}

// The bars glide to the level's value on the room's range from level 1 to the last level.
TEST_F(CanvasUpgradeTest, BarsGlideToTheLevelOnTheRoomsRange) {
    CanvasUpgrade& screen = OpenScreen(Type::storage, 2); // opens on level 3: 25 of 8..80
    FillBar& bar = *screen.fillBarStorage;
    EXPECT_TRUE(bar.moving);
    EXPECT_NEAR(bar.newPos.x, -(bar.sizex - (25.0f - 8) * bar.sizex / 72), 0.01f);
    EXPECT_GT(bar.sizex, 100.0f);
}

TEST_F(CanvasUpgradeTest, GarageDescriptionNamesTheCarsOfExactlyThatLevel) {
    CanvasUpgrade& screen = OpenScreen(Type::garage, 2); // opens on level 3
    EXPECT_EQ(Shown(screen.upgradeDesc), "A workshop with a car lift. New in the shop: <color=#966400>Momen "
                                         "Coupé</color>, <color=#966400>Yuba Wagon</color>.");
    screen.ShowNextUpgrade(); // no car needs garage level 4: the full stop still closes the text
    EXPECT_EQ(Shown(screen.upgradeDesc), "A bigger garage with proper tools. New in the shop:.");
    while (screen.selectedUpgrade > 1)
        screen.ShowPreviousUpgrade();
    EXPECT_EQ(Shown(screen.upgradeDesc), "A small garage for your first car.");
}

TEST_F(CanvasUpgradeTest, TofuAndStorageDescriptionsFillInTheLevelsValues) {
    EXPECT_EQ(Shown(OpenScreen(Type::tofu, 1).upgradeDesc), "A second press: 3 tofu every 00:50.");
    EXPECT_EQ(Shown(OpenScreen(Type::storage, 1).upgradeDesc), "Shelves along the walls: room for 15 tofu.");
}

struct BuyCase {
    Type type;
    int room;
    int (*level)();
};

// Buying pays the level, stores it, plays the room's construction display and raises the completion
// notification; the office restarts the mission clock once its new level is stored.
TEST_F(CanvasUpgradeTest, BuyingStoresTheLevelAndSetsOffTheRoomsConstruction) {
    const std::vector<BuyCase> cases = {{Type::office, 1, &VarKeeper::GetOfficeLevel},
                                        {Type::tofu, 2, &VarKeeper::GetTofuLevel},
                                        {Type::garage, 3, &VarKeeper::GetGarageLevel},
                                        {Type::storage, 4, &VarKeeper::GetStorageLevel}};
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.room);
        CanvasUpgrade& screen = OpenScreen(c.type, 2, 10, 5000);
        std::vector<int> shown;
        int completed = 0, markers = 0;
        screen.showUpgradeAnimation = [&](int room) { shown.push_back(room); };
        screen.updateAvailableUpgrades = [&] { ++markers; };
        screen.upgradeCompleteEvent.Subscribe([&] { ++completed; });
        parts.buyButton->Press();
        EXPECT_EQ(c.level(), 3);
        EXPECT_EQ(VarKeeper::GetPlayerMoney(), 3000);
        EXPECT_EQ(shown, std::vector<int>{c.room});
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(markers, 1);
    }
}

void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Input::InjectTouch(1, TouchPhase::Began, from);
    Engine::Frame();
    for (int i = 1; i <= frames; ++i) {
        Input::InjectTouch(1, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / frames));
        Engine::Frame();
    }
    Input::InjectTouch(1, TouchPhase::Ended, to);
    Engine::Frame();
}

// A quick swipe across the page turns to the next or previous level; a short slow one snaps back, and the
// picture of the shown level ends in the middle again.
TEST_F(CanvasUpgradeTest, SwipesPageThroughTheLevels) {
    CanvasUpgrade& screen = OpenScreen(Type::office, 2);
    Engine::RunFrames(2);
    UpgradePreviewScript& curr = *screen.currUpgradePreview;
    const glm::vec2 centre = curr.centerPos;
    Drag({400, 600}, {300, 600}, 3);
    EXPECT_EQ(screen.selectedUpgrade, 4);
    EXPECT_EQ(screen.upgradeLevel->text(), "LEVEL 4");
    Drag({200, 600}, {300, 600}, 60);
    EXPECT_EQ(screen.selectedUpgrade, 4);
    Drag({200, 600}, {300, 600}, 3);
    EXPECT_EQ(screen.selectedUpgrade, 3);
    Engine::RunFrames(60);
    EXPECT_NEAR(curr.transform().localPosition().x, centre.x, 0.2f);
}

// Buying an office level restarts the mission clock with the new level's period: 3 × 300 + 200 seconds.
TEST_F(CanvasUpgradeTest, BuyingAnOfficeLevelRestartsTheMissionClockWithItsPeriod) {
    CanvasUpgrade& screen = OpenScreen(Type::office, 2, 10, 5000);
    GameObject& clock = GameObject::Create("MissionGenerator");
    MissionGenerator& generator = clock.AddComponent<MissionGenerator>();
    Engine::RunFrames(1);
    EXPECT_FLOAT_EQ(generator.timer, 800);
    screen.missionGenerator = generator;
    parts.buyButton->Press();
    EXPECT_EQ(VarKeeper::GetOfficeLevel(), 3);
    EXPECT_FLOAT_EQ(generator.timer, 1100);
    EXPECT_NEAR(generator.timerLeft, 1100, 1); // its first second has ticked at once
}

// A press that reaches a button whose level is not the next one within reach buys nothing.
TEST_F(CanvasUpgradeTest, BuyingOutOfReachChangesNothing) {
    CanvasUpgrade& screen = OpenScreen(Type::office, 2, 10, 100000);
    screen.ShowNextUpgrade(); // level 4
    screen.BuyUpgrade();
    EXPECT_EQ(VarKeeper::GetOfficeLevel(), 2);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 100000);
}

} // namespace
