#include "content/office/UpgradePanel.h"

#include "content/ui/UiKit.h"
#include "content/sprites/GameSprites.h"
#include "office/ButtonPushScript.h"
#include "office/BuyUpgradeButton.h"
#include "office/CanvasUpgradeSwipe.h"
#include "office/FillBar.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UpgradePanel {

using namespace UiKit;
using Type = CanvasUpgrade::UpgradeType;

namespace {
struct Look {
    const char* title;
    const char* icon;
    Color tint;
};

Look LookOf(Type type) {
    switch (type) {
    case Type::office:
        return {"ROOM_OFFICE", "Icons/office", kBlue};
    case Type::tofu:
        return {"ROOM_TOFU", "Icons/factory", kGreen};
    case Type::garage:
        return {"ROOM_GARAGE", "Icons/wrench", Color::FromBytes(142, 108, 214)};
    case Type::storage:
        return {"ROOM_STORAGE", "Icons/storage", kYellow};
    }
    return {"ROOM_OFFICE", "Icons/office", kBlue};
}
} // namespace

const char* PanelName(Type type) {
    switch (type) {
    case Type::office:
        return "CanvasUpgradeOffice";
    case Type::tofu:
        return "CanvasUpgradeTofu";
    case Type::garage:
        return "CanvasUpgradeGarage";
    case Type::storage:
        return "CanvasUpgradeStorage";
    }
    return "CanvasUpgradeOffice";
}

Parts Build(Transform* parent, Type type, std::vector<std::shared_ptr<Sprite>> levelPictures) {
    const Look look = LookOf(type);
    PagePanel panel = MakePagePanel(parent, PanelName(type), look.title, look.icon, true);
    RectTransform& page = *panel.page;
    auto& screen = panel.root->AddComponent<CanvasUpgrade>();
    screen.upgradeType = type;
    panel.root->AddComponent<CanvasUpgradeSwipe>().canvasScript = Ref<PagedCanvas>(&screen);
    screen.upgradeImages = std::move(levelPictures);
    screen.playerMoney = panel.money;
    screen.activeDot = GameSprites::Get("Sprites/Dot");
    screen.inactiveDot = GameSprites::Get("Sprites/DotOutline");
    screen.activeDotDone = GameSprites::Get("Sprites/Dot");
    screen.inactiveDotDone = GameSprites::Get("Icons/check");

    // The level shown, its picture between the arrows, and the dots of the room's levels.
    RectTransform& level = Top("UpgradeLevel", page, {0, -20}, {960, 90});
    screen.upgradeLevel = Label(level, "", 64, kOrange, TextAnchor::MiddleCenter);
    Previews previews = MakePreviews(page, {0, -120}, {960, 500}, look.icon, look.tint);
    screen.currUpgradePreview = previews.current;
    screen.prevUpgradePreview = previews.previous;
    Button& left = ArrowButton(*previews.frame, "LeftArrow", -1, {80, 0});
    Button& right = ArrowButton(*previews.frame, "RightArrow", 1, {-80, 0});
    screen.leftArrow = left.gameObject();
    screen.rightArrow = right.gameObject();
    left.onClick().Subscribe([s = Ref<CanvasUpgrade>(screen)] {
        if (s) s->ShowPreviousUpgrade();
    });
    right.onClick().Subscribe([s = Ref<CanvasUpgrade>(screen)] {
        if (s) s->ShowNextUpgrade();
    });
    screen.dotsParent = DotsParent(page, 665);

    // What the level brings: the description, then the room's values against the level before.
    const bool hasValues = type != Type::garage;
    RectTransform& descCard = Card(page, "DescriptionCard", 715, hasValues ? 250 : 520);
    RectTransform& desc = Box("Description", descCard, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -50});
    Text& descText = Label(desc, "", 42, kInk, TextAnchor::MiddleCenter, {.bold = false});
    descText.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    descText.SetSupportRichText(true);
    screen.upgradeDesc = descText;
    if (hasValues) {
        const float rows = type == Type::storage ? 1.0f : 2.0f;
        RectTransform& values = Card(page, "ValuesCard", 990, 40 + rows * 135);
        Text* first = nullptr;
        Text* second = nullptr;
        switch (type) {
        case Type::office:
            screen.fillBarMissionsQuantity =
                ValueRow(values, "MissionsQuantity", "MISSIONS_QUANTITY", 30, kBlue, &first);
            screen.fillBarRewardBonus =
                ValueRow(values, "RewardBonus", "REWARD_BONUS", 165, kYellow, &second);
            screen.missionsQuantityValue = first;
            screen.rewardBonusValue = second;
            break;
        case Type::tofu:
            screen.fillBarProductionVolume =
                ValueRow(values, "ProductionVolume", "PRODUCTION_VOLUME", 30, kGreen, &first);
            screen.fillBarProductionTime =
                ValueRow(values, "ProductionTime", "PRODUCTION_TIME", 165, kBlue, &second);
            screen.productionVolumeValue = first;
            screen.productionTimeValue = second;
            break;
        case Type::storage:
            screen.fillBarStorage = ValueRow(values, "Storage", "STORAGE_CAPACITY", 30, kYellow, &first);
            screen.riseStorageValue = first;
            break;
        case Type::garage:
            break;
        }
    }

    // Why the level cannot be bought, or that it is bought already.
    RectTransform& locked = Top("LockedUpgrade", page, {0, -1320}, {960, 90});
    RectTransform& lockedText = Fill("Text", locked);
    screen.lockedUpgrade = locked.gameObject();
    screen.lockedUpgradeText = Label(lockedText, "", 44, kRed, TextAnchor::MiddleCenter);

    // The buy button: the price beside a coin; the money notice below it.
    Text* price = nullptr;
    Button& buy = WideButton(page, "ButtonUpgrade", {0, -1420}, {620, 170}, Color::white, &price);
    price->rectTransform().SetAnchoredPosition({40, 6});
    price->SetFontSize(64);
    price->SetResizeTextMaxSize(64);
    screen.buttonUpgradeText = price;
    RectTransform& coin =
        Box("Coin", buy.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {110, 6}, {84, 84});
    Image& coinImage = Picture(coin, "Icons/coin", kYellow);
    coinImage.SetRaycastTarget(false);
    RectTransform& notice = Top("NeedMoreGold", page, {0, -1600}, {960, 70});
    LocalizedLabel(notice, "NEED_MORE_MONEY", 38, kRed, TextAnchor::MiddleCenter);
    BuyUpgradeButton& buyButton = BuyButton(buy, *price, coinImage, notice.gameObject());
    screen.buttonUpgrade = buyButton;
    buy.onClick().Subscribe([s = Ref<CanvasUpgrade>(screen)] {
        if (s) s->BuyUpgrade();
    });

    panel.root->SetActive(false);
    return {panel.root, &screen, panel.closeButton, &buy};
}

} // namespace UpgradePanel
