#pragma once

class GameObject;
class OfficeManager;
class Transform;
class UIOfficeManager;
class UIOfficeRoomsPanel;
class UIOfficeTopPanel;

// The office's full-screen panels and production panels. "OfficeScene" builds its building, main screen
// and manager first, then calls each builder below once, in this order; each builder makes its panel under
// `canvas` (UiKit::Panel gives the shared look) and fills the manager's field with the panel and its
// refresh operations. Every builder lives in a file of its own.
struct OfficeSceneContext {
    // The office canvas (1080 x 1920 reference); panels go under it, above the main screen.
    Transform& canvas;
    // The main screen (top bar, room buttons, actions).
    GameObject& generalCanvas;
    // The panel manager, the building, the room buttons and the top bar.
    UIOfficeManager& manager;
    OfficeManager& officeManager;
    UIOfficeRoomsPanel& roomsPanel;
    UIOfficeTopPanel& topPanel;
};

namespace OfficePanels {
// Production: the tofu production panel and the storage panel shown in their rooms (set into
// roomsPanel.tofuProductionBar and roomsPanel.storageFullnessBar). OfficeProductionPanels.cpp.
void BuildProductionPanels(OfficeSceneContext& office);
// The mission board (manager.canvasMissions). OfficeBoardPanel.cpp.
void BuildMissionBoard(OfficeSceneContext& office);
// The four upgrade screens (manager.canvasUpgradeOffice, ...Tofu, ...Garage, ...Storage).
// OfficeUpgradePanels.cpp.
void BuildUpgradeScreens(OfficeSceneContext& office);
// The garage and the shop (manager.canvasGarage, manager.canvasShop). OfficeCarPanels.cpp.
void BuildGarageAndShop(OfficeSceneContext& office);
// Settings with its sub-panels (restore, support) and the speed-up offer. OfficeSettingsPanels.cpp.
void BuildSettingsPanels(OfficeSceneContext& office);
// The office's ads component with its waiting layer, and the post effect that follows the bloom switch.
// OfficeSettingsPanels.cpp.
void BuildAdsAndEffects(OfficeSceneContext& office);
// The language screen (manager.canvasLanguage). OfficeLanguagePanel.cpp.
void BuildLanguageScreen(OfficeSceneContext& office);
// The office tutorial, over everything else. OfficeTutorialPanel.cpp.
void BuildOfficeTutorial(OfficeSceneContext& office);
} // namespace OfficePanels
