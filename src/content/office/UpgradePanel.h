#pragma once
#include <memory>
#include <vector>

#include "office/CanvasUpgrade.h"

class Button;
class GameObject;
class Sprite;
class Transform;
struct OfficeSceneContext;

// Builds the upgrade screen of one room as a full-screen panel: the level and its picture with arrows and
// page dots, the description, the room's value bars, the lock notice and the buy button.
namespace UpgradePanel {
// The parts the office navigation needs.
struct Parts {
    // The panel's canvas ("CanvasUpgradeOffice", "CanvasUpgradeTofu", "CanvasUpgradeGarage",
    // "CanvasUpgradeStorage"), built inactive; it carries the "UICanvasShow"/"UICanvasHide" animator.
    GameObject* root = nullptr;
    // The screen: its UpdateLayout refreshes the panel on opening; its office links are left to the scene.
    CanvasUpgrade* screen = nullptr;
    // The header's close button (to be bound to the room's HideCanvasUpgrade...).
    Button* closeButton = nullptr;
    // The buy button (bound to BuyUpgrade here).
    Button* buyButton = nullptr;
};
// The name of a room's panel object.
const char* PanelName(CanvasUpgrade::UpgradeType type);
// Builds the panel of `type` under `parent` (or at the top of the scene) in the scene being built;
// `levelPictures` are the room's pictures per level (empty ones leave a plain picture).
Parts Build(Transform* parent, CanvasUpgrade::UpgradeType type,
            std::vector<std::shared_ptr<Sprite>> levelPictures = {});
// Builds the four rooms' upgrade screens into the office (`canvasUpgradeOffice`, ...Tofu, ...Garage,
// ...Storage) and wires their close buttons, purchases and the office's clocks.
void AddTo(OfficeSceneContext& office);
} // namespace UpgradePanel
