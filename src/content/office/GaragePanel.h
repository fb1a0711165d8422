#pragma once

class Button;
class CanvasGarage;
class GameObject;
class Transform;
struct OfficeSceneContext;

// Builds the garage screen as a full-screen panel: the owned cars with their values, the select button or
// the in-use label, and the way to the shop.
namespace GaragePanel {
// The parts the office navigation needs.
struct Parts {
    // The panel's canvas "CanvasGarage", built inactive, with the "UICanvasShow"/"UICanvasHide" animator.
    GameObject* root = nullptr;
    // The screen: its UpdateInfo refreshes the panel on opening; changeCar is left to the scene.
    CanvasGarage* screen = nullptr;
    // The header's close button (to be bound to HideCanvasGarage).
    Button* closeButton = nullptr;
    // The button to the shop (to be bound to ShowCanvasShopFromGarage).
    Button* shopButton = nullptr;
};
// Builds the panel under `parent` (or at the top of the scene) in the scene being built.
Parts Build(Transform* parent);
// Builds the garage into the office (`canvasGarage`) and wires its close and shop buttons and the change of
// car.
void AddTo(OfficeSceneContext& office);
} // namespace GaragePanel
