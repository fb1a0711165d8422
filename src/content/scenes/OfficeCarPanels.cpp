#include "content/office/OfficeUi.h"
#include "content/scenes/OfficePanels.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"

namespace OfficePanels {

// The garage's and the shop's frames: title, close button and the way between them; their pages come with
// the car screens.
void BuildGarageAndShop(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    GameObject& garage = OfficeUi::Panel(office.canvas, "CanvasGarage", "BUTTON_MY_CARS", [manager] {
        if (manager) manager->HideCanvasGarage();
    });
    OfficeUi::TextButton("ShopButton", *garage.transform().Find("Card"), {0.5f, 0}, {0, 150}, {600, 150},
                         OfficeUi::kOrange, "BUTTON_SHOP", [manager] {
                             if (manager) manager->ShowCanvasShopFromGarage();
                         }, "cart");
    office.manager.canvasGarage.canvas = garage;

    GameObject& shop = OfficeUi::Panel(office.canvas, "CanvasShop", "BUTTON_SHOP", [manager] {
        if (manager) manager->HideCanvasShop();
    });
    OfficeUi::TextButton("GarageButton", *shop.transform().Find("Card"), {0.5f, 0}, {0, 150}, {600, 150},
                         OfficeUi::kNavy, "BUTTON_MY_CARS", [manager] {
                             if (manager) manager->ShowCanvasGarageFromShop();
                         }, "car");
    office.manager.canvasShop.canvas = shop;
}

} // namespace OfficePanels
