/*
 * Adds the car-selection controls and the way to the shop to the shared car page, then connects
 * the panel to the office. Build creates the panel and its screen component and leaves closing,
 * shopping and the car change unbound; AddTo supplies these through the returned Parts and
 * registers the panel with the office manager.
 */
#include "content/office/GaragePanel.h"

#include "content/office/CarPanelLayout.h"
#include "content/office/OfficeSceneContext.h"
#include "office/CanvasGarage.h"
#include "office/CanvasGarageSwipe.h"
#include "office/FillBar.h"
#include "office/OfficeManager.h"
#include "office/UIOfficeManager.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/TextLocalization.h"

namespace GaragePanel {

using namespace UiKit;

Parts Build(Transform* parent) {
    CarPanelLayout::Parts layout =
        CarPanelLayout::Build(parent, "CanvasGarage", "BUTTON_MY_CARS", "Icons/car");
    RectTransform& page = *layout.panel.page;
    auto& screen = layout.panel.root->AddComponent<CanvasGarage>();
    // The swipe component sees the screen through its PagedCanvas base, so the screen has to be
    // added first.
    layout.panel.root->AddComponent<CanvasGarageSwipe>().canvasScript = Ref<PagedCanvas>(&screen);
    CarPanelLayout::Wire(layout, screen);
    const Ref<CanvasGarage> garage(screen);

    // The select button, and in its place for the car in use a green label.
    Text* selectLabel = nullptr;
    Button& select =
        WideButton(page, "SelectButton", {0, -CarPanelLayout::kButtonsTop}, {620, 170}, kGreen, &selectLabel);
    // The label gets a text key and not a fixed string.
    selectLabel->gameObject().AddComponent<TextLocalization>().text = "SELECT_CAR";
    select.onClick().Subscribe([garage] {
        if (garage) garage->SelectVehicle();
    });
    screen.selectButton = select.gameObject();
    // It has the place and size of the select button, so the two would cover each other if shown
    // together; the screen holds both objects.
    RectTransform& used = Top("UsedVehicleLabel", page, {0, -CarPanelLayout::kButtonsTop}, {620, 170});
    Picture(used, "Sprites/Panel", Color{1, 1, 1, 0.7f}, true).SetRaycastTarget(false);
    RectTransform& check = Box("Icon", used, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {80, 80});
    Picture(check, "Icons/check", kGreen).SetRaycastTarget(false);
    RectTransform& usedText = Box("Text", used, {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-180, -30});
    LocalizedLabel(usedText, "CAR_IN_USE", 52, kGreen, TextAnchor::MiddleCenter);
    screen.usedVehicleLabel = used.gameObject();

    Text* shopLabel = nullptr;
    // The select button ends at 1300 + 170 = 1470 and this one starts at 1510, leaving 40 between
    // them.
    Button& shop = WideButton(page, "ShopButton", {0, -CarPanelLayout::kButtonsTop - 210}, {620, 140},
                              kOrange, &shopLabel);
    shopLabel->gameObject().AddComponent<TextLocalization>().text = "BUTTON_SHOP";
    shopLabel->SetFontSize(46);
    // The resize limit drops with the font size, so fitting cannot enlarge the text beyond 46.
    shopLabel->SetResizeTextMaxSize(46);

    layout.panel.root->SetActive(false);
    return {layout.panel.root, &screen, layout.panel.closeButton, &shop};
}

// The garage with the way to the shop; choosing a car drops it into the building's garage.
void AddTo(OfficeSceneContext& office) {
    Ref<OfficeManager> building = &office.officeManager;
    Parts garage = Build(&office.canvas);
    garage.closeButton->onClick().Subscribe(office.Call(&UIOfficeManager::HideCanvasGarage));
    garage.shopButton->onClick().Subscribe(office.Call(&UIOfficeManager::ShowCanvasShopFromGarage));
    garage.screen->changeCar = [building] {
        if (building) building->ChangeCar();
    };
    office.manager.canvasGarage.canvas = garage.root;
    // The office gets a callback for refreshing the cars, which does nothing once the screen's Ref
    // is empty.
    office.manager.canvasGarage.refresh = [screen = Ref<CanvasGarage>(garage.screen)] {
        if (screen) screen->UpdateInfo();
    };
}

} // namespace GaragePanel
