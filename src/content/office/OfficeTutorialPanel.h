#pragma once

class Button;
class GameObject;
class OfficeTutorial;
class ToturialNewOrder;
class Transform;
struct OfficeSceneContext;
class UIOfficeRoomsPanel;

// Builds the office tutorial's overlay: the welcome message over a dimmed screen with its OK button, and the
// bobbing pointer to the orders button above the room buttons.
namespace OfficeTutorialPanel {
// The parts the office wires.
struct Parts {
    // The overlay, which carries the tutorial component; put it above the office's other panels.
    GameObject* root = nullptr;
    OfficeTutorial* tutorial = nullptr;
    // The welcome message layer (hidden until the tutorial shows it) and its OK button (already bound).
    GameObject* window = nullptr;
    Button* okButton = nullptr;
    // The pointer (hidden until the tutorial shows it), which follows the current room of the room buttons.
    ToturialNewOrder* pointer = nullptr;
};
// Builds the overlay under `parent` (a full-screen rectangle of the office canvas) in the scene being built;
// the pointer follows the rooms of `roomsPanel`.
Parts Build(Transform& parent, UIOfficeRoomsPanel* roomsPanel);
// Builds the overlay into the office, over everything else; its pointer follows the room buttons.
void AddTo(OfficeSceneContext& office);
} // namespace OfficeTutorialPanel
