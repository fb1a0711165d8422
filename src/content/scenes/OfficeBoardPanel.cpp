#include "content/office/OfficeUi.h"
#include "content/scenes/OfficePanels.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"

namespace OfficePanels {

// The mission board's frame: title, close button and the way to the garage; its pages come with the board.
void BuildMissionBoard(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    GameObject& board = OfficeUi::Panel(office.canvas, "CanvasMissions", "BUTTON_ORDERS", [manager] {
        if (manager) manager->HideCanvasMissions();
    });
    OfficeUi::TextButton("ChangeCarButton", *board.transform().Find("Card"), {0.5f, 0}, {0, 150}, {600, 150},
                         OfficeUi::kNavy, "CHANGE_CAR", [manager] {
                             if (manager) manager->ShowCanvasGarageFromMission();
                         }, "car");
    office.manager.canvasMissions.canvas = board;
}

} // namespace OfficePanels
