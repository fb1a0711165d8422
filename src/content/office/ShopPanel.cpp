/*
 * Turns the shared car panel layout into the shop and connects it to the office. Build adds the
 * CanvasShop component, hands it the pieces it shows or hides, binds only the buy button and
 * returns the panel inactive. AddTo then supplies what depends on the office: the close and garage
 * actions, the change of car, the upgrade markers and the refresh callback. Build can therefore
 * run without an office, but its close and garage buttons have no office action until AddTo binds
 * them.
 */
#include "content/office/ShopPanel.h"

#include "content/office/CarPanelLayout.h"
#include "content/office/OfficeSceneContext.h"
#include "office/BuyUpgradeButton.h"
#include "office/CanvasShop.h"
#include "office/CanvasShopSwipe.h"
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

namespace ShopPanel {

using namespace UiKit;

Parts Build(Transform* parent) {
    CarPanelLayout::Parts layout = CarPanelLayout::Build(parent, "CanvasShop", "BUTTON_SHOP", "Icons/cart");
    RectTransform& page = *layout.panel.page;
    auto& screen = layout.panel.root->AddComponent<CanvasShop>();
    // The swipe component reaches the shop through its PagedCanvas type, so the screen has to be
    // added before it.
    layout.panel.root->AddComponent<CanvasShopSwipe>().canvasScript = Ref<PagedCanvas>(&screen);
    CarPanelLayout::Wire(layout, screen);
    screen.vehicleStats = layout.stats;
    // Copied into the buy callback in place of a bare pointer, so that the callback can test it
    // first.
    const Ref<CanvasShop> shop(screen);

    // The garage-level notice over the picture's lower edge.
    RectTransform& locked = Top("LockedVehicle", page, {0, -545}, {760, 100});
    Picture(locked, "Sprites/Panel", Color{0.15f, 0.1f, 0.12f, 0.8f}, true).SetRaycastTarget(false);
    RectTransform& lock = Box("Icon", locked, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {60, 0}, {60, 60});
    Picture(lock, "Icons/lock", kYellow).SetRaycastTarget(false);
    // The anchors stretch over the whole notice, so the size is a difference from it: 760 - 140 =
    // 620 wide and 100 - 20 = 80 high. Shifted 40 to the right, the text starts at 110, just past
    // the lock, which ends at 90.
    RectTransform& lockedText = Box("Text", locked, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-140, -20});
    LocalizedLabel(lockedText, "SHOP_REQ_GARAGE", 40, Color::white, TextAnchor::MiddleCenter);
    screen.lockedVehicle = locked.gameObject();
    screen.lockedVehicleText = lockedText.gameObject().GetComponent<TextLocalization>();

    // The buy button with the price, and the money notice, in the group hidden when nothing is for sale.
    RectTransform& buyGroup = Fill("BuyButtonGroup", page);
    // The money notice is placed 175 units below the button and the garage button further down 250
    // below it, all measured from `kButtonsTop`, so they move together when that constant changes.
    PriceButton buy = MakePriceButton(buyGroup, "ButtonBuy", {0, -CarPanelLayout::kButtonsTop},
                                      {0, -CarPanelLayout::kButtonsTop - 175}, {960, 60}, 36);
    screen.buttonBuy = buy.buy;
    screen.vehicleCost = buy.price;
    screen.BuyButtonGroup = buyGroup.gameObject();
    buy.button->onClick().Subscribe([shop] {
        if (shop) shop->Buy();
    });

    // Every car is owned: a trophy and two lines instead of the car.
    // It covers the empty picture frame with a card of its own.
    RectTransform& soldOut = Top("NoAvVeh1", page, {0, -120}, {960, 500});
    Picture(soldOut, "Sprites/PanelShade", kCream, true).SetRaycastTarget(false);
    RectTransform& trophy = Top("Trophy", soldOut, {0, -50}, {240, 240});
    Picture(trophy, "Icons/trophy", kYellow).SetRaycastTarget(false);
    RectTransform& soldOutText = Top("Text", soldOut, {0, -320}, {900, 110});
    LocalizedLabel(soldOutText, "SHOP_SOLD_OUT", 62, kInk, TextAnchor::MiddleCenter);
    RectTransform& hint = Top("NoAvVeh2", page, {0, -700}, {900, 200});
    Text& hintText =
        LocalizedLabel(hint, "SHOP_SOLD_OUT_HINT", 44, kMuted, TextAnchor::MiddleCenter, {.bold = false});
    // Wrapping keeps a long translation within the hint's 900 units.
    hintText.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    screen.noAvVeh1 = soldOut.gameObject();
    screen.noAvVeh2 = hint.gameObject();
    // Both sold-out pieces start hidden; the screen already holds them and can switch them later.
    soldOut.gameObject().SetActive(false);
    hint.gameObject().SetActive(false);

    Text* garageLabel = nullptr;
    Button& garageButton = WideButton(page, "GarageButton", {0, -CarPanelLayout::kButtonsTop - 250},
                                      {620, 140}, kOrange, &garageLabel);
    // WideButton has filled `garageLabel` through its out parameter. The key makes the label
    // localized, and setting both sizes to 46 keeps automatic fitting from enlarging it beyond
    // that.
    garageLabel->gameObject().AddComponent<TextLocalization>().text = "BUTTON_MY_CARS";
    garageLabel->SetFontSize(46);
    garageLabel->SetResizeTextMaxSize(46);

    // Switched off only after every component and reference is in place.
    layout.panel.root->SetActive(false);
    // The values follow the member order of Parts. The last three are all Button pointers, so
    // swapping them would still compile.
    return {layout.panel.root, &screen, layout.panel.closeButton, buy.button, &garageButton};
}

// The shop with the way to the garage; buying a car drops it into the building's garage and refreshes the
// markers.
void AddTo(OfficeSceneContext& office) {
    Ref<OfficeManager> building = &office.officeManager;
    Parts shop = Build(&office.canvas);
    shop.closeButton->onClick().Subscribe(office.Call(&UIOfficeManager::HideCanvasShop));
    shop.garageButton->onClick().Subscribe(office.Call(&UIOfficeManager::ShowCanvasGarageFromShop));
    // The shop knows nothing of the building; this callback is its link to ChangeCar, skipped when
    // the building is gone.
    shop.screen->changeCar = [building] {
        if (building) building->ChangeCar();
    };
    shop.screen->updateAvailableUpgrades = office.Call(&UIOfficeManager::UpdateAvailableUpgrades);
    office.manager.canvasShop.canvas = shop.root;
    // Captures the screen component itself, since the local `shop` ends with this function while
    // the manager keeps the callback.
    office.manager.canvasShop.refresh = [screen = Ref<CanvasShop>(shop.screen)] {
        if (screen) screen->UpdateInfo();
    };
}

} // namespace ShopPanel
