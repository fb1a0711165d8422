#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class Animator;
class GameObject;
class Image;
class OfficeManager;
class Text;

// One full-screen office panel: its object, its animator (taken when the manager wakes up) and the panel
// script's refresh operations, which the scene binds (the upgrade screens' and the board's UpdateLayout,
// the garage's and the shop's UpdateInfo; the board's UpdateResources). A panel with no refresh has none.
struct OfficePanel {
    // The panel's object.
    Ref<GameObject> canvas;
    // Its animator with "UICanvasShow" and "UICanvasHide"; taken from the object on Awake.
    Ref<Animator> animator;
    // Run each time the panel is opened.
    std::function<void()> refresh;
    // Run when the panel is closed in favour of another (the mission board keeps its labels current).
    std::function<void()> updateResources;
};

// Opens and closes the office's panels with their show and hide animations, plays the construction display
// of an upgrade and shows the upgrade-available markers of the main screen.
class UIOfficeManager : public Behaviour {
public:
    // The main screen: top bar, room buttons and the room's actions.
    Ref<GameObject> generalCanvas;
    // The four upgrade screens.
    OfficePanel canvasUpgradeStorage;
    OfficePanel canvasUpgradeTofu;
    OfficePanel canvasUpgradeOffice;
    OfficePanel canvasUpgradeGarage;
    // The mission board.
    OfficePanel canvasMissions;
    // The car shop and the garage.
    OfficePanel canvasShop;
    OfficePanel canvasGarage;
    // Settings and its sub-panels.
    OfficePanel canvasSettings;
    OfficePanel canvasRestoreCloudSave;
    OfficePanel canvasSupport;
    OfficePanel canvasLanguage;
    // The advertisement offer for faster tofu.
    OfficePanel canvasSpeedUp;

    // The panel switched off once its closing animation has run.
    Ref<GameObject> disabledCanvas;
    // The scaffold that rises around the building during an upgrade (with an animator: "DoConstruction",
    // float parameter "direction").
    Ref<GameObject> construction;
    // The overlay shown while building, and its fill image.
    Ref<GameObject> canvasUnderConstruction;
    Ref<Image> constructionBar;
    // The building.
    Ref<OfficeManager> officeManager;
    // The garage was opened from the mission board (closing it goes back there).
    bool garageFromMission = false;
    // Markers on the room and action buttons that an upgrade or a car can be bought.
    Ref<GameObject> upgradeAvailableOffice;
    Ref<GameObject> upgradeAvailableTofu;
    Ref<GameObject> upgradeAvailableStorage;
    Ref<GameObject> upgradeAvailableGarage;
    Ref<GameObject> carAvailableGarage;
    // The speed-up offer's label.
    Ref<Text> speedUpCanvasText;
    // Raised with the room (1 office, 2 tofu, 3 garage, 4 storage) when an upgrade's construction display has
    // ended; the production clock listens for the tofu and storage rooms.
    Event<int> upgradeFinished;

    // The office scene's instance.
    static inline Ref<UIOfficeManager> instance;

    // Becomes the instance, takes the panels' animators and shows the markers.
    void Awake() override;
    // Desktop keys: escape closes the open panel.
    void Update() override;

    // Open a room's upgrade screen.
    void ShowCanvasUpgradeOffice();
    void ShowCanvasUpgradeTofu();
    void ShowCanvasUpgradeGarage();
    void ShowCanvasUpgradeStorage();
    // Open the mission board.
    void ShowCanvasMissions();
    // Open the shop.
    void ShowCanvasShop();
    // Open the garage.
    void ShowCanvasGarage();
    // Open settings.
    void ShowCanvasSettings();
    // Open the speed-up offer with the amount of tofu it gives.
    void ShowCanvasSpeedUp();
    // Switch garage -> shop.
    void ShowCanvasShopFromGarage();
    // Switch shop -> garage.
    void ShowCanvasGarageFromShop();
    // Open the garage from the mission board; closing it returns to the board.
    void ShowCanvasGarageFromMission();
    // Close the mission board without showing the main screen.
    void HideCanvasMissionsTemp();
    // Switch settings -> feedback form.
    void ShowCanvasSupport();
    // Switch settings -> cloud restore.
    void ShowCanvasRestoreCloudSave();
    // Switch settings -> language screen (settings goes without its closing animation).
    void ShowCanvasLanguage();
    // Close a settings sub-panel back to settings.
    void HideCanvasSupport();
    void HideCanvasRestoreCloudSave();
    void HideCanvasLanguage();
    // Close a panel to the main screen.
    void HideCanvasUpgradeOffice();
    void HideCanvasUpgradeTofu();
    void HideCanvasUpgradeGarage();
    void HideCanvasUpgradeStorage();
    void HideCanvasMissions();
    void HideCanvasSettings();
    void HideCanvasSpeedUp();
    // Close the shop or the garage: to the board when opened from it, else to the main screen.
    void HideCanvasShop();
    void HideCanvasGarage();
    // The next language.
    void ChangeLanguage();
    // The construction display of an upgrade of room 1 office, 2 tofu, 3 garage, 4 storage.
    void ShowUpgradeAnimation(int room);
    // Shows the markers of the rooms whose next level, and of the car, that can be bought now.
    void UpdateAvailableUpgrades();

    // Closes whatever panel is open the way its close button does; returns whether one was open.
    bool CloseOpenPanel();
    // Whether a construction display is running.
    bool constructing() const { return constructing_; }

    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    void OpenPanel(OfficePanel& panel);
    void ClosePanel(OfficePanel& panel);
    void SwitchPanel(OfficePanel& from, OfficePanel& to);
    void HidePanelAfterWait(OfficePanel& panel);
    void HideAndDeactivate(OfficePanel& panel);
    void HideShopOrGarage(OfficePanel& panel);
    static float CurrentStateLength(const Ref<Animator>& animator);
    Sequence CloseToMain(float wait);
    Sequence DeactivateAfter(Ref<GameObject> panel, float wait);
    Sequence UpgradeAnimation(int room);
    Sequence FillConstructionBar(float seconds);
    OfficePanel* UpgradeScreenOf(int room);

    bool constructing_ = false;
};
