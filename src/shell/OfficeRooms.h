#pragma once
// The office's four rooms as a player reaches them: the button that turns the office to a room, the room's
// upgrade button, the marker that shows a level can be bought, the room's upgrade screen and its level.
// The autoplay and the page's view of the game press the same buttons.
#include "office/UIOfficeManager.h"
#include "platform/core/Ref.h"
#include "state/VarKeeper.h"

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
