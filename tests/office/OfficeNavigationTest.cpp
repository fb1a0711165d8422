/*
 * Moves through the office as a player does: buttons, swipes, arrow keys and escape lead between
 * four rooms and the panels that replace the main screen. The fixture finds the scene's managers,
 * reads the building's angle and injects touches, while the tests alternate an action, a check of
 * what changes at once, a wait in game time and a check of what the animations leave behind. Rooms
 * are numbered 1 office, 2 production, 3 storage and 4 garage. Further tests cover the
 * construction display, the markers for affordable purchases, the model pictures and the sound of
 * the rooms.
 */
#include <gtest/gtest.h>

#include "content/office/ModelPictures.h"
#include "office/GeneralCanvasSwipe.h"
#include "office/OfficeAudioManager.h"
#include "office/OfficeFixture.h"
#include "office/OfficeManager.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/math/Quat.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "state/VarKeeper.h"

namespace {

// Its active state tells whether the main screen is up, since it is switched off while a panel is
// open.
constexpr const char* kMain = "OfficeInterface/GeneralCanvas";
constexpr const char* kRooms = "OfficeInterface/GeneralCanvas/RoomsPanel";

// The accessors look their objects up on each call and keep no pointers, so they expect StartGame
// to have built the scene already.
class OfficeNavigationTest : public OfficeTest {
protected:
    UIOfficeRoomsPanel& rooms() { return *Find(kRooms).GetComponent<UIOfficeRoomsPanel>(); }
    OfficeManager& office() { return *Find("OfficeManager").GetComponent<OfficeManager>(); }
    UIOfficeManager& manager() { return *UIOfficeManager::instance; }
    // Reads the object's own switch and not that of its parents: a bar inside GeneralCanvas can
    // count as active while GeneralCanvas itself is off.
    bool Active(const std::string& path) { return Find(path).activeSelf(); }
    // The building's target turn in degrees about the vertical axis (-180 .. 180].
    float TargetTurn() {
        // Angles above 180 are folded to the negative side: 270 becomes -90, while exactly 180
        // stays as it is.
        float y = Quat::EulerAngles(office().sceneRotation).y;
        return y > 180 ? y - 360 : y;
    }
    // The angle reached so far, folded like TargetTurn; it lags behind the target while the
    // building eases round.
    float BuildingTurn() {
        float y = Quat::EulerAngles(Find("Building").transform().rotation()).y;
        return y > 180 ? y - 360 : y;
    }
    // A finger moved across the middle of the screen by `inches` over `frames` frames.
    void Swipe(float inches, int frames) {
        // Begins well above the room buttons on the bottom edge, because a touch that starts on a
        // button does not turn the building.
        const glm::vec2 start{static_cast<float>(Screen::width()) * 0.3f,
                              static_cast<float>(Screen::height()) * 0.55f};
        // Lengths are given in inches and scaled by the screen's density, so a case means the same
        // finger movement on any screen.
        const float pixels = inches * Screen::dpi();
        Input::InjectTouch(1, TouchPhase::Began, start);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the start instead of being added up, so the last
            // move (i equal to frames) lands on the end point and lifting the finger adds no
            // further movement.
            Input::InjectTouch(1, TouchPhase::Moved,
                               start + glm::vec2(pixels * static_cast<float>(i) / frames, 0));
            Frames(1);
        }
        Input::InjectTouch(1, TouchPhase::Ended, start + glm::vec2(pixels, 0));
        Frames(1);
    }
};

TEST_F(OfficeNavigationTest, TheGameOpensTheOfficeWithEachRoomAtItsLevelAndTheActiveCarInTheGarage) {
    StartGame();
    VarKeeper::SetTofuLevel(3);
    // Brings the building in line with the level just stored; the tofu room has to go from its
    // first look to the third.
    office().UpdateView();
    EXPECT_EQ(rooms().GetActiveRoom(), 1);
    EXPECT_TRUE(Active("Building/OfficeRoom/OfficeLevel1"));
    EXPECT_FALSE(Active("Building/OfficeRoom/OfficeLevel2"));
    EXPECT_TRUE(Active("Building/TofuRoom/TofuLevel3"));
    EXPECT_FALSE(Active("Building/TofuRoom/TofuLevel1"));
    EXPECT_EQ(StateOf("OfficeInterface/GeneralCanvas/Actions/WorkspaceActions"), "UISubNavShow");
    EXPECT_EQ(StateOf("OfficeInterface/GeneralCanvas/Actions/GarageActions"), "Hidden");
    // Only the car in use is on show, and it has come to rest on its wheels.
    const std::string active = VarKeeper::GetActiveVehicle();
    for (const Ref<GameObject>& car : office().playersCars)
        EXPECT_EQ(car->activeSelf(), car->name() == active);
    Transform& car = Find("Building/CarGroupGarage/" + active).transform();
    // The group carries the lift, 0.35 here and 0.85 once the garage is at level 6, so a car at
    // rest has a height of about 0 within it.
    EXPECT_NEAR(car.localPosition().y, 0, 0.002f);
    EXPECT_NEAR(Find("Building/CarGroupGarage").transform().localPosition().y, 0.35f, 1e-5f);
}

TEST_F(OfficeNavigationTest, RoomsStepRoundWithTheBuildingTurningToEach) {
    StartGame();
    struct Step {
        const char* what;
        void (UIOfficeRoomsPanel::*step)();
        int room;
        float turn;
    };
    // The rows depend on their order: each step starts from the room the row before it left,
    // beginning at room 1.
    const Step steps[] = {
        {"next to production", &UIOfficeRoomsPanel::NextRoom, 2, -90},
        {"next to storage", &UIOfficeRoomsPanel::NextRoom, 3, 180},
        {"next to the garage", &UIOfficeRoomsPanel::NextRoom, 4, 90},
        {"next wraps to the office", &UIOfficeRoomsPanel::NextRoom, 1, 0},
        {"previous wraps to the garage", &UIOfficeRoomsPanel::PrevRoom, 4, 90},
        {"previous to storage", &UIOfficeRoomsPanel::PrevRoom, 3, 180},
    };
    for (const Step& s : steps) {
        (rooms().*s.step)();
        EXPECT_EQ(rooms().GetActiveRoom(), s.room) << s.what;
        // Half a turn can read as 180 or, with the slightest rounding above it, as almost -180.
        // The size is therefore compared for every step, and the sign only for the rooms where it
        // is unambiguous.
        EXPECT_NEAR(std::abs(TargetTurn()), std::abs(s.turn), 0.01f) << s.what;
        if (s.turn != 180) {
            EXPECT_NEAR(TargetTurn(), s.turn, 0.01f) << s.what;
        }
    }
    // The building eases round to the room.
    rooms().ChangeRoom(4);
    // ChangeRoom sets the target at once, but the building needs time to follow; after three
    // seconds it has to be within half a degree.
    Seconds(3);
    EXPECT_NEAR(BuildingTurn(), 90, 0.5f);
    // Storage shows the storage panel, production the production panel, other rooms neither.
    rooms().ChangeRoom(3);
    // No frame runs between ChangeRoom and these checks, so the bars have to switch within the
    // call itself.
    EXPECT_TRUE(Active("OfficeInterface/GeneralCanvas/StorageFullnessBar"));
    EXPECT_FALSE(Active("OfficeInterface/GeneralCanvas/TofuProductionBar"));
    rooms().ChangeRoom(2);
    EXPECT_FALSE(Active("OfficeInterface/GeneralCanvas/StorageFullnessBar"));
    EXPECT_TRUE(Active("OfficeInterface/GeneralCanvas/TofuProductionBar"));
}

TEST_F(OfficeNavigationTest, PressingTheShownRoomsButtonIsSilentAndReplaysNothing) {
    StartGame();
    AudioSource& cue = *OfficeAudioManager::instance->selectRoom;
    Click("OfficeInterface/GeneralCanvas/RoomsPanel/ButtonGarage");
    EXPECT_TRUE(cue.isPlaying());
    EXPECT_EQ(StateOf("OfficeInterface/GeneralCanvas/Actions/GarageActions"), "UISubNavShow");
    EXPECT_EQ(StateOf("OfficeInterface/GeneralCanvas/Actions/WorkspaceActions"), "UISubNavHide");
    Seconds(2);
    // Silences what may be left of the first press, so that a playing cue further down could only
    // come from the second one.
    cue.Stop();
    Click("OfficeInterface/GeneralCanvas/RoomsPanel/ButtonGarage");
    EXPECT_FALSE(cue.isPlaying());
    EXPECT_EQ(StateOf("OfficeInterface/GeneralCanvas/Actions/WorkspaceActions"), "UISubNavHide");
    EXPECT_EQ(rooms().GetActiveRoom(), 4);
}

TEST_F(OfficeNavigationTest, SwipesChangeRoomWhenLongOrQuickEnough) {
    struct Case {
        const char* what;
        float inches;
        int frames;
        int room;
    };
    // 60 frames are one second.
    const Case cases[] = {
        {"1 inch right in 0.2 s", 1.0f, 12, 2},
        {"1 inch right in 1 s", 1.0f, 60, 2},
        {"0.25 inch right in 1 s", 0.25f, 60, 1},
        {"1 inch left in 1 s", -1.0f, 60, 4},
        {"0.25 inch left in 0.2 s (past the quick limit)", -0.25f, 12, 4},
    };
    StartGame();
    for (const Case& c : cases) {
        // Every case starts from room 1 with the building given time to settle, whatever room the
        // previous swipe led to.
        rooms().ChangeRoom(1);
        Seconds(2);
        // Right leads to the next room and left to the previous one, which from room 1 wraps to 4.
        // Both length and speed count: a quarter inch over 60 frames moves at 0.25 inch per second
        // and changes nothing, but over 12 frames it moves at 1.25 inches per second and is
        // enough.
        Swipe(c.inches, c.frames);
        EXPECT_EQ(rooms().GetActiveRoom(), c.room) << c.what;
        // Holds for the swipe that is too short as well: the room stays 1, yet the building is
        // still turning when the finger is lifted.
        EXPECT_TRUE(office().rotating) << c.what;
    }
    // The turn goes against the swipe and grows more slowly than its length: four times the
    // distance, from 0.25 to 1 inch, only doubles it from 25 to 50 degrees. These values fit 50
    // times the square root of the inches, which for 9 inches would be 150, so the result is held
    // at 90.
    EXPECT_FLOAT_EQ(GeneralCanvasSwipe::SwipeAngle(1), -50);
    EXPECT_FLOAT_EQ(GeneralCanvasSwipe::SwipeAngle(-0.25f), 25);
    EXPECT_FLOAT_EQ(GeneralCanvasSwipe::SwipeAngle(9), -90);
}

TEST_F(OfficeNavigationTest, ASwipeThatStartsOnAButtonDoesNotTurnTheBuilding) {
    StartGame();
    // The room buttons sit along the bottom edge of the screen.
    const glm::vec2 start{static_cast<float>(Screen::width()) * 0.4f, 60};
    Input::InjectTouch(1, TouchPhase::Began, start);
    Frames(1);
    for (int i = 1; i <= 30; ++i) {
        // A full inch to the right in half a second, which from the middle of the screen would be
        // long enough to reach room 2.
        Input::InjectTouch(1, TouchPhase::Moved, start + glm::vec2(Screen::dpi() * i / 30.0f, 0));
        Frames(1);
    }
    Input::InjectTouch(1, TouchPhase::Ended, start + glm::vec2(Screen::dpi(), 0));
    Frames(1);
    // Only the room a swipe to the right would lead to is ruled out; which room is shown after
    // this touch is left open.
    EXPECT_NE(rooms().GetActiveRoom(), 2);
}

TEST_F(OfficeNavigationTest, PanelsOpenCloseAndSwitchWithTheirAnimationsAndWaits) {
    StartGame();
    const std::string board = "OfficeInterface/CanvasMissions";
    Click("OfficeInterface/GeneralCanvas/Actions/WorkspaceActions/Content/OrdersButton");
    EXPECT_TRUE(Active(board));
    EXPECT_FALSE(Active(kMain));
    EXPECT_EQ(StateOf(board), "UICanvasShow");
    Seconds(1);

    // Closing: the hide animation plays, and after 0.3 of its length the main screen is back.
    Click(board + "/CloseButton");
    EXPECT_EQ(StateOf(board), "UICanvasHide");
    EXPECT_TRUE(Active(board));
    EXPECT_FALSE(Active(kMain));
    // The hide animation lasts 0.6 s, so the switch is due after 0.3 * 0.6 = 0.18 s, and 0.02 s is
    // added as a margin. The checks before this wait hold only because the board stays active
    // until then.
    Seconds(0.3f * 0.6f + 0.02f);
    EXPECT_FALSE(Active(board));
    EXPECT_TRUE(Active(kMain));

    // Garage to shop and back: one hides while the other shows at once.
    manager().ShowCanvasGarage();
    Seconds(1);
    Click("OfficeInterface/CanvasGarage/Page/ShopButton");
    EXPECT_TRUE(Active("OfficeInterface/CanvasShop"));
    EXPECT_EQ(StateOf("OfficeInterface/CanvasShop"), "UICanvasShow");
    EXPECT_EQ(StateOf("OfficeInterface/CanvasGarage"), "UICanvasHide");
    Seconds(0.3f);
    EXPECT_FALSE(Active("OfficeInterface/CanvasGarage"));
    // Passing from one panel to another leaves the main screen off; it comes back when the shop is
    // closed.
    EXPECT_FALSE(Active(kMain));
    Click("OfficeInterface/CanvasShop/Header/CloseButton");
    Seconds(0.3f);
    EXPECT_FALSE(Active("OfficeInterface/CanvasShop"));
    EXPECT_TRUE(Active(kMain));

    // Settings and its sub-panels come back to settings.
    Click("OfficeInterface/GeneralCanvas/TopPanel/SettingsButton");
    Seconds(1);
    Click("OfficeInterface/CanvasSettings/Card/LanguageButton");
    EXPECT_TRUE(Active("OfficeInterface/CanvasLanguage"));
    Seconds(0.3f);
    EXPECT_FALSE(Active("OfficeInterface/CanvasSettings"));
    Click("OfficeInterface/CanvasLanguage/Header/CloseButton");
    // Settings is back in the same step as the click, while the language panel still plays its
    // hide animation and is gone only after the wait.
    EXPECT_TRUE(Active("OfficeInterface/CanvasSettings"));
    Seconds(0.3f);
    EXPECT_FALSE(Active("OfficeInterface/CanvasLanguage"));
    for (const char* sub : {"SupportButton", "RestoreButton"}) {
        Click(std::string("OfficeInterface/CanvasSettings/Card/") + sub);
        Seconds(0.5f);
        EXPECT_FALSE(Active("OfficeInterface/CanvasSettings")) << sub;
        // Closes through the manager instead of the panel's own button. It has to report that a
        // panel was closed, and settings must return, not the main screen.
        EXPECT_TRUE(manager().CloseOpenPanel()) << sub;
        Seconds(0.5f);
        EXPECT_TRUE(Active("OfficeInterface/CanvasSettings")) << sub;
    }
    Click("OfficeInterface/CanvasSettings/Card/Close");
    Seconds(0.3f);
    EXPECT_TRUE(Active(kMain));
}

TEST_F(OfficeNavigationTest, TheGarageOpenedFromTheBoardReturnsToTheBoard) {
    StartGame();
    manager().ShowCanvasMissions();
    Seconds(1);
    Click("OfficeInterface/CanvasMissions/MissionView/Figures/CarCapacity/GarageButton");
    // The flag remembers that the garage was reached from the board, so that closing it leads back
    // there. Closing has to clear it as well, or a garage opened later from the main screen would
    // also return to the board, which the end of this test checks.
    EXPECT_TRUE(manager().garageFromMission);
    Seconds(0.3f);
    EXPECT_FALSE(Active("OfficeInterface/CanvasMissions"));
    EXPECT_TRUE(Active("OfficeInterface/CanvasGarage"));
    EXPECT_FALSE(Active(kMain));

    Click("OfficeInterface/CanvasGarage/Header/CloseButton");
    EXPECT_FALSE(manager().garageFromMission);
    EXPECT_TRUE(Active("OfficeInterface/CanvasMissions"));
    Seconds(0.3f);
    EXPECT_FALSE(Active("OfficeInterface/CanvasGarage"));
    EXPECT_FALSE(Active(kMain));

    // Opened from the main screen, the garage closes back to it.
    manager().HideCanvasMissions();
    Seconds(0.3f);
    manager().ShowCanvasGarage();
    Seconds(0.5f);
    manager().HideCanvasGarage();
    Seconds(0.3f);
    EXPECT_TRUE(Active(kMain));
    EXPECT_FALSE(Active("OfficeInterface/CanvasMissions"));
}

TEST_F(OfficeNavigationTest, ArrowKeysChangeRoomsOnTheMainScreenAndEscapeClosesThePanel) {
    StartGame();
    Input::InjectKey("right", true);
    // The press is held for one frame before the release, so that an update gets to see the key
    // down.
    Frames(1);
    Input::InjectKey("right", false);
    Frames(1);
    EXPECT_EQ(rooms().GetActiveRoom(), 2);
    Input::InjectKey("left", true);
    Frames(1);
    Input::InjectKey("left", false);
    // Released and pressed again with no frame in between, which must still count as a second
    // press: the first takes room 2 to 1, the second wraps from 1 to 4.
    Input::InjectKey("left", true);
    Frames(1);
    Input::InjectKey("left", false);
    Frames(1);
    EXPECT_EQ(rooms().GetActiveRoom(), 4);

    manager().ShowCanvasShop();
    Seconds(0.5f);
    // Behind a panel the arrows leave the room alone; escape closes the panel.
    Input::InjectKey("right", true);
    Frames(1);
    Input::InjectKey("right", false);
    EXPECT_EQ(rooms().GetActiveRoom(), 4);
    Input::InjectKey("escape", true);
    Frames(1);
    Input::InjectKey("escape", false);
    Seconds(0.3f);
    EXPECT_FALSE(Active("OfficeInterface/CanvasShop"));
    EXPECT_TRUE(Active(kMain));
    // The garage's actions are still up after the main screen came back.
    EXPECT_EQ(StateOf("OfficeInterface/GeneralCanvas/Actions/GarageActions"), "UISubNavShow");
    // The state's name alone would not show that the group can be seen after the main screen was
    // switched off and on, so its opacity is checked too.
    EXPECT_EQ(
        Find("OfficeInterface/GeneralCanvas/Actions/GarageActions").GetComponent<CanvasGroup>()->alpha(), 1);
}

TEST_F(OfficeNavigationTest, TheConstructionDisplayBuildsTheNewLookAndRaisesTheCarsAtGarageLevelSix) {
    StartGame();
    VarKeeper::SetGarageLevel(5);
    office().UpdateView();
    manager().ShowCanvasUpgradeGarage();
    Seconds(1);
    VarKeeper::SetGarageLevel(6);
    // The display counts the garage as 3, unlike ChangeRoom, where it is 4. The new level is
    // stored beforehand, yet the old look has to stay up until the scaffold hides the change.
    manager().ShowUpgradeAnimation(3);
    EXPECT_TRUE(Active("OfficeInterface/CanvasUnderConstruction"));
    EXPECT_TRUE(manager().constructing());
    // The scaffold goes up (1.2 s) and stays a second; the look changes halfway.
    Seconds(0.6f + 0.1f);
    // At 0.7 s the scaffold is still rising, so level 5 must still be standing.
    EXPECT_TRUE(Active("Construction"));
    EXPECT_TRUE(Active("Building/GarageRoom/GarageLevel5"));
    // Brings the display to 3.0 s, past the halfway change: the new look stands, the cars are
    // raised and the bar has passed 0.45.
    Seconds(2.3f);
    EXPECT_TRUE(Active("Building/GarageRoom/GarageLevel6"));
    EXPECT_FALSE(Active("Building/GarageRoom/GarageLevel5"));
    EXPECT_FALSE(Active("OfficeInterface/CanvasUpgradeGarage"));
    EXPECT_NEAR(Find("Building/CarGroupGarage").transform().localPosition().y, 0.85f, 1e-5f);
    EXPECT_GT(manager().constructionBar->fillAmount(), 0.45f);
    // At 5.4 s the display is over and the main screen is back. The bar keeps its last value when
    // its canvas closes, and the tolerance of 0.03 allows for a final step just short of full.
    Seconds(2.4f);
    EXPECT_FALSE(Active("Construction"));
    EXPECT_FALSE(Active("OfficeInterface/CanvasUnderConstruction"));
    EXPECT_TRUE(Active(kMain));
    EXPECT_NEAR(manager().constructionBar->fillAmount(), 1.0f, 0.03f);
    EXPECT_FALSE(manager().constructing());
}

TEST_F(OfficeNavigationTest, MarkersShowWhatCanBeBoughtNow) {
    StartGame();
    // The office's level 2 costs 1 000 and needs player level 2; the cheapest car in the shop costs more.
    const VarKeeper::Vehicle cheapest = VarKeeper::GetOutVehicles().front();
    // The table below rests on these two facts: 1 000 must buy the office level but no car, and
    // garageReq - 1 must still be a level of at least 1. If the car table changes, the test stops
    // here instead of failing in a misleading row.
    ASSERT_GT(cheapest.cost, 1000);
    ASSERT_GT(cheapest.garageReq, 1);
    struct Case {
        const char* what;
        int money, playerLevel, officeLevel, garageLevel;
        bool office, car;
    };
    // Neighbouring rows differ in one condition: the third lowers only the player level of the
    // second, and the fifth only the garage level of the fourth. At office level 6 there is no
    // next level, so its marker stays off however much money there is.
    const Case cases[] = {
        {"no money", 0, 10, 1, 1, false, false},
        {"just the office's price", 1000, 2, 1, 1, true, false},
        {"player level too low", 1000, 1, 1, 1, false, false},
        {"office at its top level, garage ready for the car", 10'000'000, 50, 6, cheapest.garageReq, false,
         true},
        {"garage too small for the car", 10'000'000, 50, 6, cheapest.garageReq - 1, false, false},
    };
    for (const Case& c : cases) {
        // All four values are written for each row, so nothing carries over from the row before,
        // and the markers are refreshed only after the last of them.
        VarKeeper::SetPlayerMoney(c.money);
        VarKeeper::SetPlayerLevel(c.playerLevel);
        VarKeeper::SetOfficeLevel(c.officeLevel);
        VarKeeper::SetGarageLevel(c.garageLevel);
        manager().UpdateAvailableUpgrades();
        EXPECT_EQ(manager().upgradeAvailableOffice->activeSelf(), c.office) << c.what;
        EXPECT_EQ(manager().carAvailableGarage->activeSelf(), c.car) << c.what;
    }
}

} // namespace

namespace {

TEST_F(OfficeNavigationTest, HeadlessTheModelPicturesStayEmptyButEveryCarAndMissionHasOne) {
    StartGame();
    // Nothing is drawn without a graphics context, hence 0, but the pictures checked below must
    // still exist at their full size.
    EXPECT_EQ(ModelPictures::RenderAll(), 0);
    for (const VarKeeper::Vehicle& car : VarKeeper::GetOutVehicles()) {
        ASSERT_TRUE(car.image) << car.id;
        EXPECT_EQ(car.image, ModelPictures::Car(car.id));
        EXPECT_EQ(car.image->texture()->width(), ModelPictures::kCarWidth);
        // A fully transparent pixel in the middle, where the car would be, shows that the picture
        // is blank.
        EXPECT_EQ(
            car.image->texture()->GetPixel(ModelPictures::kCarWidth / 2, ModelPictures::kCarHeight / 2).a, 0);
    }
    // With no missions the loop below would pass without checking anything.
    ASSERT_GT(VarKeeper::GetMissionsCount(), 0);
    for (int i = 0; i < VarKeeper::GetMissionsCount(); ++i)
        EXPECT_EQ(VarKeeper::GetMissionImage(i),
                  ModelPictures::Mission(VarKeeper::GetMissionRoadType(i), VarKeeper::GetMissionBiome(i),
                                         VarKeeper::GetMissionObstacle(i), VarKeeper::GetMissionTraffic(i)));
    // Asking twice for the same room and level must give the same picture, while another level of
    // that room has its own.
    EXPECT_EQ(ModelPictures::Room(4, 6), ModelPictures::Room(4, 6));
    EXPECT_NE(ModelPictures::Room(4, 6), ModelPictures::Room(4, 5));
}

} // namespace

namespace {

TEST_F(OfficeNavigationTest, TheMusicPlaysAndTheShownRoomsAmbienceFadesInOverTheOthers) {
    StartGame();
    OfficeAudioManager& audio = *OfficeAudioManager::instance;
    EXPECT_TRUE(audio.officeMusic->isPlaying());
    // All four loops run from the start, whichever room is shown; volume alone decides which is
    // heard, so a change of room fades between loops that are already playing.
    for (AudioSource* loop : {audio.officeAmbience.get(), audio.tofuAmbience.get(),
                              audio.storageAmbience.get(), audio.garageAmbience.get()})
        EXPECT_TRUE(loop->isPlaying());
    EXPECT_GT(audio.officeAmbience->volume(), 0.3f);
    EXPECT_EQ(audio.storageAmbience->volume(), 0);
    rooms().ChangeRoom(3);
    Seconds(1);
    // The room left behind has to be fully silent after one second, not merely quieter.
    EXPECT_EQ(audio.officeAmbience->volume(), 0);
    EXPECT_GT(audio.storageAmbience->volume(), 0.3f);
}

} // namespace
