#pragma once

class GameObject;
class ProdTimer;
class TofuProductionBar;
class Transform;
struct OfficeSceneContext;

// Builds the two production panels of the office's main screen, above the room's actions: the tofu room's
// panel (the countdown to the next batch and its bar) and the storage room's panel (the stock and its
// fullness bar). The production clock that drives both gets an object of its own at the scene's root, so it
// keeps running while the panels are hidden.
namespace ProductionPanels {
// The parts the office's navigation wires.
struct Parts {
    // The tofu room's panel (`tofuProductionBar` of the room buttons).
    GameObject* tofuProductionBar = nullptr;
    // The storage room's panel (`storageFullnessBar` of the room buttons).
    GameObject* storageFullnessBar = nullptr;
    // The production clock.
    ProdTimer* prodTimer = nullptr;
    // Shows the speed-up offer's button while the storage has room; give it the button as `speedUpButton`.
    TofuProductionBar* speedUp = nullptr;
};
// Builds both panels under `parent` (a full-screen rectangle of the main screen) in the scene being built.
Parts Build(Transform& parent);
// Builds both panels into the office's main screen (the room buttons' `tofuProductionBar` and
// `storageFullnessBar`) and wires the speed-up button and the production clock to finished upgrades.
void AddTo(OfficeSceneContext& office);
} // namespace ProductionPanels
