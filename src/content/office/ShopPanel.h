#pragma once

class Button;
class CanvasShop;
class GameObject;
class Transform;
struct OfficeSceneContext;

// Builds the shop as a full-screen panel: the cars for sale with their values and price, the garage-level
// notice, the buy button, the all-bought notice and the way to the garage.
namespace ShopPanel {
// The parts the office navigation needs.
struct Parts {
    // The panel's canvas "CanvasShop", built inactive, with the "UICanvasShow"/"UICanvasHide" animator.
    GameObject* root = nullptr;
    // The screen: its UpdateInfo refreshes the panel on opening; changeCar and updateAvailableUpgrades are
    // left to the scene.
    CanvasShop* screen = nullptr;
    // The header's close button (to be bound to HideCanvasShop).
    Button* closeButton = nullptr;
    // The buy button (bound to Buy here).
    Button* buyButton = nullptr;
    // The button to the garage (to be bound to ShowCanvasGarageFromShop).
    Button* garageButton = nullptr;
};
// Builds the panel under `parent` (or at the top of the scene) in the scene being built.
Parts Build(Transform* parent);
// Builds the shop into the office (`canvasShop`) and wires its close and garage buttons, the change of car
// and the markers.
void AddTo(OfficeSceneContext& office);
} // namespace ShopPanel
