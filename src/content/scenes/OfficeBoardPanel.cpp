#include "content/office/MissionBoardBuilder.h"
#include "content/scenes/OfficePanels.h"
#include "office/CanvasMissions.h"
#include "office/ProdTimer.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/AdButton.h"
#include "shell/AdManager.h"

namespace OfficePanels {

// The mission board with its clock; closing it and its way to the garage go through the navigation.
void BuildMissionBoard(OfficeSceneContext& office) {
    MissionBoardBuilder::Parts board = MissionBoardBuilder::Build(office.canvas);
    Ref<UIOfficeManager> manager = &office.manager;
    board.closeButton->onClick().Subscribe([manager] {
        if (manager) manager->HideCanvasMissions();
    });
    board.garageButton->onClick().Subscribe([manager] {
        if (manager) manager->ShowCanvasGarageFromMission();
    });
    // More orders come for a rewarded video, beside the start button and on the empty board.
    board.moreOrdersButton->gameObject().AddComponent<AdButton>().type = AdManager::GetMissions;
    board.moreOrdersEmptyButton->gameObject().AddComponent<AdButton>().type = AdManager::GetMissions;

    Ref<CanvasMissions> screen = board.screen;
    office.manager.canvasMissions.canvas = board.canvasMissions;
    office.manager.canvasMissions.refresh = [screen] {
        if (screen) screen->UpdateLayout();
    };
    office.manager.canvasMissions.updateResources = [screen] {
        if (screen) screen->UpdateResources();
    };
    // A batch of tofu that comes in while the board is open shows on it at once, and may unlock a mission.
    if (GameObject* timerObject = GameObject::Find("ProdTimer"))
        if (auto* timer = timerObject->GetComponent<ProdTimer>())
            timer->productionCompleteEvent.Subscribe([screen] {
                if (screen) screen->UpdateResources();
            });
}

} // namespace OfficePanels
