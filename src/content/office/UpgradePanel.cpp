/*
 * Puts together a full-screen upgrade panel for each room type and hands the widgets to the
 * CanvasUpgrade on its root, whose methods the buttons then call. Build lays out one panel from
 * top to bottom through three helpers that share the page and the screen. AddTo runs Build once
 * per room and ties each result to the office manager, the mission clock and the production clock.
 * The callbacks capture Ref handles and test them before each call, so an empty handle makes a
 * click or an event do nothing.
 */
#include "content/office/UpgradePanel.h"

#include "content/office/ModelPictures.h"
#include "content/office/OfficeRoomModels.h"
#include "content/office/OfficeSceneContext.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "office/ButtonPushScript.h"
#include "office/BuyUpgradeButton.h"
#include "office/CanvasUpgrade.h"
#include "office/CanvasUpgradeSwipe.h"
#include "office/FillBar.h"
#include "office/MissionGenerator.h"
#include "office/ProdTimer.h"
#include "office/UIOfficeManager.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UpgradePanel {

using namespace UiKit;
using Type = CanvasUpgrade::UpgradeType;

namespace {
// The title key and the icon go to the page panel; the icon is used again, with the tint, for the
// level pictures.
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
    // Reached only by a value outside the four cases, which then gets the office's look.
    return {"ROOM_OFFICE", "Icons/office", kBlue};
}
// The level shown, its picture between the arrows, and the dots of the room's levels.
void BuildLevelPictures(RectTransform& page, const Look& look, CanvasUpgrade& screen) {
    // Vertical positions count down from the top of the page: the level label takes 20 to 110, the
    // pictures 120 to 620, and the dots sit at 665, above the description card at 715.
    RectTransform& level = Top("UpgradeLevel", page, {0, -20}, {960, 90});
    screen.upgradeLevel = Label(level, "", 64, kInk, TextAnchor::MiddleCenter);
    Previews previews = MakePreviews(page, {0, -120}, {960, 500}, look.icon, look.tint);
    screen.currUpgradePreview = previews.current;
    screen.prevUpgradePreview = previews.previous;
    Button& left = ArrowButton(*previews.frame, "LeftArrow", -1, {80, 0});
    Button& right = ArrowButton(*previews.frame, "RightArrow", 1, {-80, 0});
    screen.leftArrow = left.gameObject();
    screen.rightArrow = right.gameObject();
    // The handler outlives this function, so it keeps a Ref of its own instead of the `screen`
    // parameter.
    left.onClick().Subscribe([s = Ref<CanvasUpgrade>(screen)] {
        if (s) s->ShowPreviousUpgrade();
    });
    right.onClick().Subscribe([s = Ref<CanvasUpgrade>(screen)] {
        if (s) s->ShowNextUpgrade();
    });
    screen.dotsParent = DotsParent(page, 665);
}

// What the level brings: the description, then the room's values against the level before.
void BuildLevelValues(RectTransform& page, Type type, CanvasUpgrade& screen) {
    // The garage has no value bars: its description card grows from 250 to 520 to use the space,
    // and the bar and value fields of its screen are not set here.
    const bool hasValues = type != Type::garage;
    RectTransform& descCard = Card(page, "DescriptionCard", 715, hasValues ? 250 : 520);
    RectTransform& desc = Box("Description", descCard, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -50});
    Text& descText = Label(desc, "", 42, kInk, TextAnchor::MiddleCenter, {.bold = false});
    // The text is filled in later and its length varies, so it wraps within the card; rich text
    // lets markup inside the description take effect.
    descText.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    descText.SetSupportRichText(true);
    screen.upgradeDesc = descText;
    if (hasValues) {
        // Each row takes 135 and the card adds 40 around them. Two rows give 310, so the card ends
        // at 990 + 310 = 1300, just above the lock notice at 1320; a third row would run into it.
        const float rows = type == Type::storage ? 1.0f : 2.0f;
        RectTransform& values = Card(page, "ValuesCard", 990, 40 + rows * 135);
        // ValueRow returns the bar and passes its value text back through the last argument, so
        // these may be read only after the calls below. The storage has one row and leaves
        // `second` null and unread.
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
        // Never reached, since hasValues is false for the garage; the case keeps the switch
        // complete over the room types.
        case Type::garage:
            break;
        }
    }
}

// Why the level cannot be bought, or that it is bought already; the buy button with the money notice.
Button& BuildPurchase(RectTransform& page, CanvasUpgrade& screen) {
    RectTransform& locked = Top("LockedUpgrade", page, {0, -1320}, {960, 90});
    RectTransform& lockedText = Fill("Text", locked);
    screen.lockedUpgrade = locked.gameObject();
    screen.lockedUpgradeText = Label(lockedText, "", 44, kRed, TextAnchor::MiddleCenter);
    PriceButton buy = MakePriceButton(page, "ButtonUpgrade", {0, -1420}, {0, -1600}, {960, 70}, 38);
    screen.buttonUpgradeText = buy.price;
    screen.buttonUpgrade = buy.buy;
    buy.button->onClick().Subscribe([s = Ref<CanvasUpgrade>(screen)] {
        if (s) s->BuyUpgrade();
    });
    // `buy` is a local bundle of pointers, but the button itself lives on the page, so the
    // reference stays valid after the return.
    return *buy.button;
}
} // namespace

// Build names the panel's root object with this string, so code that finds a panel by name must
// use the same one.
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
    // The swipe component sees the screen only as a PagedCanvas, so it depends on the paging
    // interface and not on upgrades.
    panel.root->AddComponent<CanvasUpgradeSwipe>().canvasScript = Ref<PagedCanvas>(&screen);
    // The pictures are in level order, the first one for level 1. They are moved, so
    // `levelPictures` must not be used after this line.
    screen.upgradeImages = std::move(levelPictures);
    screen.playerMoney = panel.money;
    screen.activeDot = GameSprites::Get("Sprites/Dot");
    screen.inactiveDot = GameSprites::Get("Sprites/DotOutline");
    // The active dot looks the same whether done or not; only an inactive done dot changes, from
    // the outline to a check mark.
    screen.activeDotDone = GameSprites::Get("Sprites/Dot");
    screen.inactiveDotDone = GameSprites::Get("Icons/check");
    screen.dotColor = kInk;

    BuildLevelPictures(page, look, screen);
    BuildLevelValues(page, type, screen);
    Button& buy = BuildPurchase(page, screen);
    // Switched off last, once the screen has its widgets; the panel then stays hidden until the
    // office navigation shows it.
    panel.root->SetActive(false);
    return {panel.root, &screen, panel.closeButton, &buy};
}

// The four upgrade screens. A purchase plays the room's construction display and refreshes the markers; the
// office's mission clock restarts after an office level, and the production clock resumes after a tofu or
// storage level, so that a storage that was full and has grown produces again at once.
void AddTo(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    // The board and the production panels are built before these screens.
    Ref<MissionGenerator> missionClock = World::Get().FindObjectOfType<MissionGenerator>(true);
    // If no timer is found this stays empty, and the completion handler below then does nothing.
    Ref<ProdTimer> production = World::Get().FindObjectOfType<ProdTimer>(true);
    using Type = CanvasUpgrade::UpgradeType;
    // One row per room. The member pointers name the manager's panel slot and hide method, so a
    // single loop can wire all the rooms without a switch.
    struct Screen {
        Type type;
        int room; // the room's number among the office's pictures
        OfficePanel UIOfficeManager::*field;
        void (UIOfficeManager::*hide)();
    };
    // The room numbers do not follow the order of the rows: the garage is 4 and the storage 3.
    // Take them from here, not from the row's position.
    const Screen screens[] = {
        {Type::office, 1, &UIOfficeManager::canvasUpgradeOffice, &UIOfficeManager::HideCanvasUpgradeOffice},
        {Type::tofu, 2, &UIOfficeManager::canvasUpgradeTofu, &UIOfficeManager::HideCanvasUpgradeTofu},
        {Type::garage, 4, &UIOfficeManager::canvasUpgradeGarage, &UIOfficeManager::HideCanvasUpgradeGarage},
        {Type::storage, 3, &UIOfficeManager::canvasUpgradeStorage,
         &UIOfficeManager::HideCanvasUpgradeStorage},
    };
    for (const Screen& entry : screens) {
        // Each level is shown by the picture of the room as that level builds it.
        std::vector<std::shared_ptr<Sprite>> levelPictures;
        // Levels count from 1 and the vector from 0, so the picture of level 3 lands at index 2.
        for (int level = 1; level <= OfficeRoomModels::kLevels; ++level)
            levelPictures.push_back(ModelPictures::Room(entry.room, level));
        UpgradePanel::Parts parts = UpgradePanel::Build(&office.canvas, entry.type, std::move(levelPictures));
        CanvasUpgrade& screen = *parts.screen;
        const Ref<CanvasUpgrade> screenRef(screen);
        // `entry` belongs to an array that ends with this function, while the click handler lives
        // on, so the member pointer is copied out first.
        auto hide = entry.hide;
        parts.closeButton->onClick().Subscribe([manager, hide] {
            if (manager) (manager.get()->*hide)();
        });
        // Set on each of the four screens, not just the office's.
        screen.missionGenerator = missionClock;
        screen.showUpgradeAnimation = [manager](int room) {
            if (manager) manager->ShowUpgradeAnimation(room);
        };
        screen.updateAvailableUpgrades = [manager] {
            if (manager) manager->UpdateAvailableUpgrades();
        };
        // Only these two rooms bear on tofu production, so an office or garage level leaves the
        // production clock alone.
        if (entry.type == Type::tofu || entry.type == Type::storage)
            screen.upgradeCompleteEvent.Subscribe([production] {
                if (production) production->ResumeTimerAfterUpdate();
            });
        // A reference into the manager itself, for the tofu row its canvasUpgradeTofu; a copy here
        // would lose the two assignments below.
        OfficePanel& panel = office.manager.*entry.field;
        panel.canvas = parts.root;
        // Lets the manager refresh the screen without knowing its type.
        panel.refresh = [screenRef] {
            if (screenRef) screenRef->UpdateLayout();
        };
    }
}

} // namespace UpgradePanel
