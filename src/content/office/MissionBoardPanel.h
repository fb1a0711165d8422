#pragma once

class Animator;
class Button;
class CanvasMissions;
class GameObject;
class MissionGenerator;
class Transform;
struct OfficeSceneContext;

// Builds the office's mission board for a portrait screen: money and tofu, the mission's title and sliding
// track pictures with arrows and page dots, its figures, the lock notice, the start button, the button of
// more orders and the empty board with the time to the next order. The mission clock gets an object of its
// own at the scene's root, so it keeps running while the board is closed.
namespace MissionBoardPanel {
// The parts the office's navigation wires.
struct Parts {
    // The board panel (`canvasMissions` of the navigation); built inactive.
    GameObject* canvasMissions = nullptr;
    // Its "UICanvasShow" / "UICanvasHide" animator.
    Animator* animator = nullptr;
    // The board's screen component and the mission clock.
    CanvasMissions* screen = nullptr;
    MissionGenerator* missionGenerator = nullptr;
    // Closes the board (HideCanvasMissions).
    Button* closeButton = nullptr;
    // Opens the garage from the board (ShowCanvasGarageFromMission).
    Button* garageButton = nullptr;
    // Asks for more orders with a rewarded video beside the start button (the ads call MissionAdReward when
    // it was watched).
    Button* moreOrdersButton = nullptr;
    // The same offer on the empty board.
    Button* moreOrdersEmptyButton = nullptr;
};
// Builds the board under `parent` (a full-screen rectangle of the office canvas) in the scene being built.
Parts Build(Transform& parent);
// Builds the board into the office (`canvasMissions` of the navigation) and wires its close, garage and
// more-orders buttons, its refresh and the production clock.
void AddTo(OfficeSceneContext& office);
} // namespace MissionBoardPanel
