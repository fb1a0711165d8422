/*
 * Builds the page that the garage and the shop have in common and connects it to a screen
 * component. Build creates the widgets from top to bottom and collects pointers to them in Parts;
 * Wire then copies these into the screen's fields and binds the two arrows. Wire follows the arrow
 * pointers unchecked, so it needs a Parts that Build has filled.
 */
#include "content/office/CarPanelLayout.h"

#include "content/sprites/GameSprites.h"
#include "office/CarPagedCanvas.h"
#include "office/FillBar.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace CarPanelLayout {

using namespace UiKit;

Parts Build(Transform* parent, const std::string& name, const std::string& titleKey,
            const std::string& icon) {
    Parts parts;
    parts.panel = MakePagePanel(parent, name, titleKey, icon, true);
    RectTransform& page = *parts.panel.page;

    RectTransform& carName = Box("VehicleName", page, {0, 1}, {0, 1}, {0, 1}, {60, -20}, {680, 90});
    parts.vehicleName = &Label(carName, "", 62, kInk, TextAnchor::MiddleLeft);
    RectTransform& tofu = Box("Tofu", page, {1, 1}, {1, 1}, {1, 1}, {-40, -24}, {270, 84});
    Picture(tofu, "Sprites/Panel", Color{1, 1, 1, 0.7f}, true).SetPixelsPerUnitMultiplier(1.5f);
    RectTransform& box = Box("Icon", tofu, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {56, 56});
    Picture(box, "Icons/box", kOrange).SetRaycastTarget(false);
    // The anchors span the 270-wide plate, so -90 leaves a width of 180, and the shift by 20 puts
    // it between 65 and 245, to the right of most of the icon.
    RectTransform& amount = Box("Amount", tofu, {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0}, {-90, 0});
    parts.playerTofu = &Label(amount, "", 42, kInk, TextAnchor::MiddleRight);

    Previews previews = MakePreviews(page, {0, -120}, {960, 500}, "Icons/car", kBlue);
    parts.currPreview = previews.current;
    parts.prevPreview = previews.previous;
    parts.leftArrow = &ArrowButton(*previews.frame, "LeftArrow", -1, {80, 0});
    parts.rightArrow = &ArrowButton(*previews.frame, "RightArrow", 1, {-80, 0});
    parts.dotsParent = &DotsParent(page, 665);

    // The card and its shadow in one group, which the shop hides when nothing is left for sale.
    RectTransform& group = Fill("VehicleStats", page);
    parts.stats = &group.gameObject();
    // The card ends at 715 + 560 = 1275, which leaves 25 above kButtonsTop.
    RectTransform& stats = Card(group, "Card", 715, 560);
    Text* value = nullptr;
    // ValueRow returns the bar and writes its label through the last argument. The same variable
    // serves all four rows, so it must be copied to its field before the next call overwrites it.
    parts.speedBar = &ValueRow(stats, "Speed", "CAR_SPEED", 30, kOrange, &value);
    parts.speed = value;
    parts.accelerationBar = &ValueRow(stats, "Acceleration", "CAR_ACCELERATION", 160, kYellow, &value);
    parts.acceleration = value;
    parts.controlBar = &ValueRow(stats, "Control", "CAR_CONTROL", 290, kBlue, &value);
    parts.control = value;
    // The rows are 130 apart, so a fifth would not fit into the card's 560.
    parts.weightBar = &ValueRow(stats, "Weight", "CAR_CAPACITY", 420, kGreen, &value);
    parts.weight = value;
    return parts;
}

void Wire(const Parts& layout, CarPagedCanvas& screen) {
    screen.playerMoney = layout.panel.money;
    screen.playerTofu = layout.playerTofu;
    screen.vehicleName = layout.vehicleName;
    screen.speedValueText = layout.speed;
    screen.accelerationValueText = layout.acceleration;
    screen.controlValueText = layout.control;
    screen.weightValueText = layout.weight;
    screen.fillBarSpeed = layout.speedBar;
    screen.fillBarAcceleration = layout.accelerationBar;
    screen.fillBarControl = layout.controlBar;
    screen.fillBarWeight = layout.weightBar;
    screen.currVehiclePreview = layout.currPreview;
    screen.prevVehiclePreview = layout.prevPreview;
    // The screen receives the arrows as plain objects, so their clicks are bound separately below.
    screen.leftArrow = layout.leftArrow->gameObject();
    screen.rightArrow = layout.rightArrow->gameObject();
    screen.dotsParent = layout.dotsParent;
    screen.activeDot = GameSprites::Get("Sprites/Dot");
    screen.inactiveDot = GameSprites::Get("Sprites/DotOutline");
    screen.dotColor = kInk;
    // The handlers keep a Ref and test it on each press, so a press does nothing once it is empty.
    const Ref<CarPagedCanvas> paged(screen);
    layout.leftArrow->onClick().Subscribe([paged] {
        if (paged) paged->ShowPreviousVehicle();
    });
    layout.rightArrow->onClick().Subscribe([paged] {
        if (paged) paged->ShowNextVehicle();
    });
}

} // namespace CarPanelLayout
