#pragma once

class GameObject;
class OfficeManager;
class Transform;
class UIOfficeManager;
class UIOfficeRoomsPanel;
class UIOfficeTopPanel;

// The office's main screen over the building: the top bar (level and experience, money and tofu, settings),
// each room's action buttons and the four room buttons with their upgrade markers; and the construction
// overlay shown while a room is being built.
namespace OfficeMainScreen {
// The parts the office scene wires.
struct Parts {
    // The main screen ("GeneralCanvas", `generalCanvas` of the manager).
    GameObject* screen = nullptr;
    UIOfficeTopPanel* top = nullptr;
    UIOfficeRoomsPanel* rooms = nullptr;
};
// Builds the main screen under the office canvas; its buttons call the manager, its rooms turn `office`.
Parts Build(Transform& canvas, UIOfficeManager& manager, OfficeManager& office);
// Builds the construction overlay (`canvasUnderConstruction` and `constructionBar` of the manager), hidden.
void BuildConstructionOverlay(Transform& canvas, UIOfficeManager& manager);
} // namespace OfficeMainScreen
