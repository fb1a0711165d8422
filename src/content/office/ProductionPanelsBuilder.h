#pragma once

class Button;
class GameObject;
class ProdTimer;
class TofuProductionBar;
class Transform;

// Builds the two production panels of the office's main screen: the tofu room's panel (the countdown to the
// next batch, its bar and the speed-up button) and the storage room's panel (the stock and its fullness
// bar). The production clock that drives both gets an object of its own at the scene's root, so it keeps
// running while the panels are hidden.
namespace ProductionPanelsBuilder {
// The parts the office's navigation wires.
struct Parts {
    // The tofu room's panel (`tofuProductionBar` of the room buttons).
    GameObject* tofuProductionBar = nullptr;
    // The storage room's panel (`storageFullnessBar` of the room buttons).
    GameObject* storageFullnessBar = nullptr;
    // The production clock.
    ProdTimer* prodTimer = nullptr;
    // The speed-up offer's button (ShowCanvasSpeedUp), shown while the storage has room.
    Button* speedUpButton = nullptr;
};
// Builds both panels under `parent` (a full-screen rectangle of the main screen) in the scene being built.
Parts Build(Transform& parent);
} // namespace ProductionPanelsBuilder
