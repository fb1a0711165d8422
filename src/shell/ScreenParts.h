#pragma once
// The parts of the screen a player looks for and presses, found the same way for the autoplay and for the
// page's view of the game: whether something is shown, the message box's button, the office's four rooms
// with their buttons, markers and upgrade screens.
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "state/VarKeeper.h"

class CanvasMissions;
class RaceInterface;
class RaceTutorial;

namespace ScreenParts {

constexpr const char* kOrdersButton =
    "OfficeInterface/GeneralCanvas/Actions/WorkspaceActions/Content/OrdersButton";
constexpr const char* kResultsOffice = "RaceInterface/CanvasRaceComplete/Panel/Buttons/Office";
// Tapping the results' title skips their counting ahead.
constexpr const char* kResultsTitle = "RaceInterface/CanvasRaceComplete/Panel/Title";

// Whether the object is there and shown.
bool Shown(const Ref<GameObject>& object);
// The object at `path` below `parent`, or nullptr.
GameObject* Child(const Ref<GameObject>& parent, const char* path);
// The message box's button while a message is shown.
GameObject* MessageButton();
// The buy button of a room's upgrade screen (its canvas), or nullptr.
GameObject* UpgradeBuyButton(const Ref<GameObject>& upgradeCanvas);
// The OK button of the office's greeting while it is shown.
GameObject* GreetingButton();
// The mission board while it is shown.
CanvasMissions* MissionBoard();
// The race screen while the race scene is the active one.
RaceInterface* Race();
// The button of the race tutorial's open window, when it can be pressed.
GameObject* RaceTutorialButton(const RaceTutorial* tutorial);

struct OfficeRoom {
    const char* name;
    const char* button;
    const char* upgradeButton;
    Ref<GameObject> UIOfficeManager::*marker;
    OfficePanel UIOfficeManager::*panel;
    int (*level)();
};

// In the order of their buttons, left to right (room 1 is the office itself, room 4 the garage).
inline const OfficeRoom kOfficeRooms[] = {
    {"office", "OfficeInterface/GeneralCanvas/RoomsPanel/ButtonWorkspace",
     "OfficeInterface/GeneralCanvas/Actions/WorkspaceActions/Content/UpgradeButton",
     &UIOfficeManager::upgradeAvailableOffice, &UIOfficeManager::canvasUpgradeOffice,
     &VarKeeper::GetOfficeLevel},
    {"tofu", "OfficeInterface/GeneralCanvas/RoomsPanel/ButtonTofuMachine",
     "OfficeInterface/GeneralCanvas/Actions/TofuMachineActions/Content/UpgradeButton",
     &UIOfficeManager::upgradeAvailableTofu, &UIOfficeManager::canvasUpgradeTofu, &VarKeeper::GetTofuLevel},
    {"storage", "OfficeInterface/GeneralCanvas/RoomsPanel/ButtonStorage",
     "OfficeInterface/GeneralCanvas/Actions/StorageActions/Content/UpgradeButton",
     &UIOfficeManager::upgradeAvailableStorage, &UIOfficeManager::canvasUpgradeStorage,
     &VarKeeper::GetStorageLevel},
    {"garage", "OfficeInterface/GeneralCanvas/RoomsPanel/ButtonGarage",
     "OfficeInterface/GeneralCanvas/Actions/GarageActions/Content/UpgradeButton",
     &UIOfficeManager::upgradeAvailableGarage, &UIOfficeManager::canvasUpgradeGarage,
     &VarKeeper::GetGarageLevel},
};

} // namespace ScreenParts
