/*
 * Builds the garage and shop panels and connects them to the office. Button clicks go out to the
 * navigation manager, which in turn gets each panel's root and a refresh callback. The callbacks
 * outlive this function, so they hold Refs and test them before use; one whose target is gone does
 * nothing.
 */
#include "content/office/GaragePanel.h"
#include "content/office/ShopPanel.h"
#include "content/scenes/OfficePanels.h"
#include "office/CanvasGarage.h"
#include "office/CanvasShop.h"
#include "office/OfficeManager.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace OfficePanels {

// The garage and the shop, each with the way to the other. Choosing or buying a car drops it into the
// building's garage; a purchase refreshes the markers.
void BuildGarageAndShop(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    Ref<OfficeManager> building = &office.officeManager;
    // One callback serves both screens. Each gets a copy with its own Ref to the building.
    auto changeCar = [building] {
        if (building) building->ChangeCar();
    };

    GaragePanel::Parts garage = GaragePanel::Build(&office.canvas);
    garage.closeButton->onClick().Subscribe([manager] {
        if (manager) manager->HideCanvasGarage();
    });
    garage.shopButton->onClick().Subscribe([manager] {
        if (manager) manager->ShowCanvasShopFromGarage();
    });
    garage.screen->changeCar = changeCar;
    office.manager.canvasGarage.canvas = garage.root;
    // Captures the screen itself, because the local garage parts end with this function.
    office.manager.canvasGarage.refresh = [screen = Ref<CanvasGarage>(garage.screen)] {
        if (screen) screen->UpdateInfo();
    };

    ShopPanel::Parts shop = ShopPanel::Build(&office.canvas);
    shop.closeButton->onClick().Subscribe([manager] {
        if (manager) manager->HideCanvasShop();
    });
    shop.garageButton->onClick().Subscribe([manager] {
        if (manager) manager->ShowCanvasGarageFromShop();
    });
    shop.screen->changeCar = changeCar;
    // Only the shop is given this callback; the garage screen gets changeCar alone.
    shop.screen->updateAvailableUpgrades = [manager] {
        if (manager) manager->UpdateAvailableUpgrades();
    };
    office.manager.canvasShop.canvas = shop.root;
    office.manager.canvasShop.refresh = [screen = Ref<CanvasShop>(shop.screen)] {
        if (screen) screen->UpdateInfo();
    };
}

} // namespace OfficePanels
