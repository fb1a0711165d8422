#include "content/office/ProductionPanels.h"

#include <string>

#include "content/office/OfficeSceneContext.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "office/FillBar.h"
#include "office/ProdTimer.h"
#include "office/TofuProductionBar.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ProductionPanels {

using namespace UiKit;

namespace {
// Both panels stand above the room's action buttons.
constexpr float kPanelBottom = 500;
constexpr glm::vec2 kPanelSize{960, 210};

// A white card with an icon, a caption and a figure on its first line.
RectTransform& RoomPanel(Transform& parent, const std::string& name, const std::string& icon, Color iconColor,
                         const std::string& key, Text*& figure) {
    RectTransform& panel = Box(name, parent, {0.5f, 0}, {0.5f, 0}, {0, kPanelBottom}, kPanelSize);
    Decoration(panel, "Sprites/PanelShade", Color{1, 1, 1, 0.95f}, true);
    RectTransform& iconRect = Box("Icon", panel, {0, 1}, {0, 0.5f}, {36, -64}, {70, 70});
    Decoration(iconRect, "Icons/" + icon, iconColor);
    // The figure gets the wider share: "storage full" replaces the countdown in some languages' long words.
    RectTransform& caption = Box("Caption", panel, {0, 1}, {0, 0.5f}, {126, -64}, {360, 70});
    LocalizedLabel(caption, key, 42, kMuted, TextAnchor::MiddleLeft);
    RectTransform& value = Box("Value", panel, {1, 1}, {1, 0.5f}, {-36, -64}, {420, 76});
    figure = &Label(value, "", 54, kInk, TextAnchor::MiddleRight);
    return panel;
}
} // namespace

Parts Build(Transform& parent) {
    GameSprites::Build();
    Parts parts;

    Text* countdown = nullptr;
    RectTransform& tofuPanel =
        RoomPanel(parent, "TofuProductionBar", "factory", kOrange, "PRODUCTION_NEXT_BATCH", countdown);
    RectTransform& prodFrame = Box("ProductionBar", tofuPanel, {0.5f, 0}, {0.5f, 0.5f}, {0, 58}, {888, 60});
    FillBar& prodBar = Bar(prodFrame, kOrange);
    auto& speedUp = tofuPanel.gameObject().AddComponent<TofuProductionBar>();

    Text* stock = nullptr;
    RectTransform& storagePanel =
        RoomPanel(parent, "StorageFullnessBar", "storage", kBlue, "STORAGE_STOCK", stock);
    RectTransform& storFrame = Box("StorageBar", storagePanel, {0.5f, 0}, {0.5f, 0.5f}, {0, 58}, {888, 60});
    FillBar& storBar = Bar(storFrame, kBlue);

    // The clock lives beside the interface: the panels are hidden in the other rooms, the clock must not be.
    GameObject& timerObject = GameObject::Create("ProdTimer");
    auto& timer = timerObject.AddComponent<ProdTimer>();
    timer.fillBarProd = prodBar;
    timer.fillBarStor = storBar;
    timer.timeLeftText = countdown;
    timer.storageFullnessText = stock;
    timer.enableSprite = GameSprites::Get("Sprites/BarFill");
    // Stopped, the bars lose their gloss.
    timer.disableSprite = GameSprites::Get("Sprites/Panel");

    parts.tofuProductionBar = &tofuPanel.gameObject();
    parts.storageFullnessBar = &storagePanel.gameObject();
    parts.prodTimer = &timer;
    parts.speedUp = &speedUp;
    return parts;
}

// The production panels in their rooms, above the action buttons, with the production clock behind them.
void AddTo(OfficeSceneContext& office) {
    ProductionPanels::Parts panels = ProductionPanels::Build(office.generalCanvas.transform());
    office.roomsPanel.tofuProductionBar = panels.tofuProductionBar;
    office.roomsPanel.storageFullnessBar = panels.storageFullnessBar;
    // The tofu room's speed-up action is offered only while the storage has room.
    if (Transform* speedUp =
            office.generalCanvas.transform().Find("Actions/TofuMachineActions/Content/SpeedUpButton"))
        panels.speedUp->speedUpButton = speedUp->gameObject();
    // A bigger storage or a faster press counts from the end of its construction; a full storage that grew
    // starts producing at once.
    Ref<ProdTimer> timer = panels.prodTimer;
    office.manager.upgradeFinished.Subscribe([timer](int room) {
        if (timer && (room == 2 || room == 4)) timer->ResumeTimerAfterUpdate();
    });
}

} // namespace ProductionPanels
