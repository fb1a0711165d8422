#include "content/office/OfficeUi.h"
#include "content/scenes/OfficePanels.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"

namespace OfficePanels {

// The upgrade screens' frames: title and close button; their pages come with the upgrade screens.
void BuildUpgradeScreens(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    struct Screen {
        const char* name;
        const char* title;
        OfficePanel UIOfficeManager::*field;
        void (UIOfficeManager::*hide)();
    };
    const Screen screens[] = {
        {"CanvasUpgradeOffice", "ROOM_OFFICE", &UIOfficeManager::canvasUpgradeOffice,
         &UIOfficeManager::HideCanvasUpgradeOffice},
        {"CanvasUpgradeTofu", "ROOM_TOFU", &UIOfficeManager::canvasUpgradeTofu, &UIOfficeManager::HideCanvasUpgradeTofu},
        {"CanvasUpgradeGarage", "ROOM_GARAGE", &UIOfficeManager::canvasUpgradeGarage,
         &UIOfficeManager::HideCanvasUpgradeGarage},
        {"CanvasUpgradeStorage", "ROOM_STORAGE", &UIOfficeManager::canvasUpgradeStorage,
         &UIOfficeManager::HideCanvasUpgradeStorage},
    };
    for (const Screen& screen : screens) {
        auto hide = screen.hide;
        GameObject& panel = OfficeUi::Panel(office.canvas, screen.name, screen.title, [manager, hide] {
            if (manager) (manager.get()->*hide)();
        });
        (office.manager.*screen.field).canvas = panel;
    }
}

} // namespace OfficePanels
