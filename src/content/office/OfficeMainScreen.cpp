/*
 * Lays out the office's main screen and the construction overlay, and connects them to the
 * managers. Build makes the top bar, the action panels and the room buttons under one main screen,
 * then gives the rooms panel the actions panel so that choosing a room can change the actions
 * shown. Button presses go to the UI manager, except those of the room buttons, which go to the
 * rooms panel. References to texts, bars and markers are stored in the panels and the manager,
 * which fill them in later; the texts and bars start out empty.
 */
#include "content/office/OfficeMainScreen.h"

#include <functional>
#include <string>

#include "content/office/OfficeAnimations.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/FontSizeGroup.h"
#include "content/ui/UiKit.h"
#include "office/FillBar.h"
#include "office/OfficeManager.h"
#include "office/UIOfficeActionsPanel.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "office/UIOfficeTopPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace OfficeMainScreen {
using namespace UiKit;

namespace {

// The top bar: level with the experience bar on the left, money and tofu on the right, settings between.
UIOfficeTopPanel& BuildTopPanel(Transform& main, UIOfficeManager& manager) {
    // Hung from the middle of the top edge, 24 below it; the children are placed from the bar's
    // own corners.
    RectTransform& top = Box("TopPanel", main, {0.5f, 1}, {0.5f, 1}, {0, -24}, {1040, 210});
    Picture(top, "Sprites/PanelShade", Color{kNavy.r, kNavy.g, kNavy.b, 0.94f}, true);
    auto& panel = top.gameObject().AddComponent<UIOfficeTopPanel>();

    RectTransform& level = Box("LevelValue", top, {0, 1}, {0, 1}, {40, -22}, {420, 80});
    panel.levelValue = &Label(level, "", 58, Color::white, TextAnchor::MiddleLeft);
    RectTransform& frame = Box("ExpBar", top, {0, 1}, {0, 1}, {40, -112}, {420, 64});
    panel.expBar = &Bar(frame, kOrange, Color{0, 0, 0, 0.35f}, 0);
    // The number has the same box as the experience bar and is made after it, so that it lies over
    // the fill.
    RectTransform& exp = Box("ExpValue", top, {0, 1}, {0, 1}, {40, -112}, {420, 64});
    panel.expValue = &Label(exp, "", 36, Color::white);

    // Builds one amount display at the right end of the bar and returns its text. At 80 high, the
    // first covers y -22 to -102 and the second starts at -112, which leaves a gap of 10.
    auto pill = [&](const std::string& name, float y, const std::string& icon, Color tint) -> Text& {
        RectTransform& back = Box(name, top, {1, 1}, {1, 1}, {-40, y}, {340, 80});
        Picture(back, "Sprites/Panel", Color{0, 0, 0, 0.3f}, true);
        RectTransform& mark = Box("Icon", back, {0, 0.5f}, {0.5f, 0.5f}, {44, 0}, {70, 70});
        Picture(mark, "Icons/" + icon, tint).SetRaycastTarget(false);
        RectTransform& value = Box("Value", back, {1, 0.5f}, {1, 0.5f}, {-24, 2}, {240, 70});
        // Aligned right, so a growing number extends towards the icon and its last digit stays in
        // place.
        return Label(value, "", 50, Color::white, TextAnchor::MiddleRight);
    };
    panel.coinsValue = &pill("Coins", -22, "coin", kYellow);
    panel.tofuValue = &pill("Tofu", -112, "box", kCream);
    IconButton("SettingsButton", top, {0.5f, 0.5f}, {70, 0}, 120, Color{1, 1, 1, 0.16f}, "cog",
               Call(manager, &UIOfficeManager::ShowCanvasSettings));
    return panel;
}

// A marker dot at the top right of a button.
GameObject& Marker(Transform& button) {
    // The dot's centre is 22 in from the corner and its radius is 32, so it sticks out by 10 on
    // both sides.
    RectTransform& dot = Box("UpgradeAvailable", button, {1, 1}, {0.5f, 0.5f}, {-22, -22}, {64, 64});
    // The dot must not catch touches, or it would cover part of the button beneath.
    Picture(dot, "Sprites/Circle", kRed).SetRaycastTarget(false);
    Label(Box("Mark", dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {64, 64}), "!", 46, Color::white);
    // Hidden until the code that holds the returned object switches it on.
    dot.gameObject().SetActive(false);
    return dot.gameObject();
}

// One room's action panel: the buttons slide in from below when the room is chosen.
Animator& ActionPanel(Transform& actions, const std::string& name) {
    // The panel and its content are separate because the SubNav clips fade the panel itself but
    // slide the child named "Content". The CanvasGroup is needed for that fade and for switching
    // touch on and off.
    RectTransform& panel = Fill(name, actions);
    panel.gameObject().AddComponent<CanvasGroup>();
    Fill("Content", panel);
    auto& animator = panel.gameObject().AddComponent<Animator>();
    animator.SetController(OfficeAnimations::SubNav());
    return animator;
}

// Works only on panels made by ActionPanel, as the child is used without a test for null.
Transform& ContentOf(Animator& panel) {
    return *panel.gameObject().transform().Find("Content");
}

// The labels of the buttons under `row` share one font size.
void OneSize(Transform& row) {
    // Collects the buttons that exist at the time of the call, so it has to run after the row is
    // complete. A button with no "Label" child, or with no text on it, is left out.
    auto& group = row.gameObject().AddComponent<FontSizeGroup>();
    for (Button* button : row.gameObject().GetComponentsInChildren<Button>(true))
        if (Transform* label = button->transform().Find("Label"))
            if (Text* text = label->gameObject().GetComponent<Text>()) group.Add(*text);
}

void BuildActions(Transform& main, UIOfficeManager& manager, UIOfficeActionsPanel*& out) {
    // The row starts 290 above the bottom edge; the room buttons below end at 40 + 220 = 260,
    // which leaves 30 between them. The four action panels fill this same area on top of each
    // other, so only one should be showing at a time.
    RectTransform& actions = Box("Actions", main, {0.5f, 0}, {0.5f, 0}, {0, 290}, {1040, 190});
    auto& panel = actions.gameObject().AddComponent<UIOfficeActionsPanel>();
    // Handed back through the parameter, since the rooms panel that needs it is built later.
    out = &panel;
    const glm::vec2 at{0.5f, 0.5f};
    // Two buttons of a row are halves of it: "Upgrade" is the longer word in most languages, and the row's
    // labels share the size the tighter one fits at.
    Animator& work = ActionPanel(actions, "WorkspaceActions");
    // With a width of 500 and centres at -260 and 260, the pair covers -510 to -10 and 10 to 510
    // of the 1040 wide row.
    TextButton("OrdersButton", ContentOf(work), at, {-260, 0}, {500, 170}, kOrange, "BUTTON_ORDERS",
               Call(manager, &UIOfficeManager::ShowCanvasMissions), "truck");
    TextButton("UpgradeButton", ContentOf(work), at, {260, 0}, {500, 170}, kGreen, "BUTTON_UPGRADE",
               Call(manager, &UIOfficeManager::ShowCanvasUpgradeOffice), "levelup");
    panel.WorkspaceActions = &work;

    Animator& tofu = ActionPanel(actions, "TofuMachineActions");
    TextButton("SpeedUpButton", ContentOf(tofu), at, {-260, 0}, {500, 170}, kOrange, "BUTTON_SPEED_UP",
               Call(manager, &UIOfficeManager::ShowCanvasSpeedUp), "video");
    TextButton("UpgradeButton", ContentOf(tofu), at, {260, 0}, {500, 170}, kGreen, "BUTTON_UPGRADE",
               Call(manager, &UIOfficeManager::ShowCanvasUpgradeTofu), "levelup");
    panel.TofuMachineActions = &tofu;

    Animator& storage = ActionPanel(actions, "StorageActions");
    TextButton("UpgradeButton", ContentOf(storage), at, {0, 0}, {620, 170}, kGreen, "BUTTON_UPGRADE",
               Call(manager, &UIOfficeManager::ShowCanvasUpgradeStorage), "levelup");
    panel.StorageActions = &storage;

    // Three narrow buttons: the icon above the label leaves the label the button's whole width.
    Animator& garage = ActionPanel(actions, "GarageActions");
    // Three buttons of 330 at -345, 0 and 345 leave gaps of 15 and end at 510 on both sides, level
    // with the two-button rows.
    auto stacked = [&](const char* name, float x, Color color, const char* key, const char* icon,
                       std::function<void()> onClick) -> Button& {
        Button& button =
            StackedButton(Box(name, ContentOf(garage), at, at, {x, 0}, {330, 170}), color, icon, key, 44);
        button.onClick().Subscribe(onClick);
        return button;
    };
    stacked("MyCarsButton", -345, kNavy, "BUTTON_MY_CARS", "car",
            Call(manager, &UIOfficeManager::ShowCanvasGarage));
    Button& shop = stacked("ShopButton", 0, kOrange, "BUTTON_SHOP", "cart",
                           Call(manager, &UIOfficeManager::ShowCanvasShop));
    // The shop button is the only action button with a marker, and the manager keeps it to show
    // when a car is available.
    manager.carAvailableGarage = Marker(shop.gameObject().transform());
    stacked("UpgradeButton", 345, kGreen, "BUTTON_UPGRADE", "levelup",
            Call(manager, &UIOfficeManager::ShowCanvasUpgradeGarage));
    panel.GarageActions = &garage;
    // Sizes are matched within a row, not across rows, so a long word in one panel doesn't shrink
    // the labels of another.
    for (Animator* row : {&work, &tofu, &storage, &garage})
        OneSize(ContentOf(*row));
}

UIOfficeRoomsPanel& BuildRooms(Transform& main, UIOfficeManager& manager, OfficeManager& office) {
    RectTransform& row = Box("RoomsPanel", main, {0.5f, 0}, {0.5f, 0}, {0, 40}, {1040, 220});
    auto& rooms = row.gameObject().AddComponent<UIOfficeRoomsPanel>();
    rooms.officeManager = &office;
    rooms.inactiveColor = kNavyMuted;
    // The sprites are the same for all four rooms, though the panel has a separate field for each.
    rooms.activeOfficeSprite = rooms.activeTofuSprite = rooms.activeStorageSprite = rooms.activeGarageSprite =
        GameSprites::Get("Sprites/Button");
    rooms.inactiveOfficeSprite = rooms.inactiveTofuSprite = rooms.inactiveStorageSprite =
        rooms.inactiveGarageSprite = GameSprites::Get("Sprites/ButtonPressed");
    // The member pointers say which field of the panel and of the manager belongs to the room, so
    // one loop can fill them all.
    struct Room {
        const char* name;
        const char* key;
        const char* icon;
        UIOfficeRoomsPanel::RoomButton UIOfficeRoomsPanel::*button;
        Ref<GameObject> UIOfficeManager::*marker;
    };
    // The order sets both the place in the row and the room number, 1 for the office to 4 for the
    // garage.
    const Room list[] = {
        {"ButtonWorkspace", "ROOM_OFFICE", "office", &UIOfficeRoomsPanel::buttonWorkspace,
         &UIOfficeManager::upgradeAvailableOffice},
        {"ButtonTofuMachine", "ROOM_TOFU", "factory", &UIOfficeRoomsPanel::buttonTofuMachine,
         &UIOfficeManager::upgradeAvailableTofu},
        {"ButtonStorage", "ROOM_STORAGE", "storage", &UIOfficeRoomsPanel::buttonStorage,
         &UIOfficeManager::upgradeAvailableStorage},
        {"ButtonGarage", "ROOM_GARAGE", "wrench", &UIOfficeRoomsPanel::buttonGarage,
         &UIOfficeManager::upgradeAvailableGarage},
    };
    // The callbacks hold this reference and test it, so a press after the panel is gone does
    // nothing.
    Ref<UIOfficeRoomsPanel> ref = &rooms;
    // The centres come out at -390, -130, 130 and 390; with a width of 246 the buttons are 14
    // apart.
    for (int i = 0; i < 4; ++i) {
        const Room& room = list[i];
        RectTransform& rt =
            Box(room.name, row, {0.5f, 0.5f}, {0.5f, 0.5f}, {-390.0f + 260.0f * i, 0}, {246, 210});
        Image& image = Picture(rt, "Sprites/ButtonPressed", kNavy, true);
        Button& button = rt.gameObject().AddComponent<Button>();
        // Copied for the callback, because i has moved on by the time the button is pressed.
        const int number = i + 1;
        button.onClick().Subscribe([ref, number] {
            if (ref) ref->ChangeRoom(number);
        });
        Picture(Box("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {96, 96}),
                std::string("Icons/") + room.icon, Color::white)
            .SetRaycastTarget(false);
        RectTransform& label = Box("Label", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -56}, {230, 60});
        Text& text = LocalizedLabel(label, room.key, 38, kNavyMuted);
        (rooms.*room.button) = {&button, &image, &text, label.anchoredPosition()};
        // Made after the icon and label so that the marker lies over them.
        manager.*room.marker = Marker(rt);
    }
    OneSize(row);
    return rooms;
}

} // namespace

void BuildConstructionOverlay(Transform& canvas, UIOfficeManager& manager) {
    // Placed directly under the canvas, not inside the main screen, so it can be shown whether or
    // not that screen is active.
    RectTransform& overlay = Fill("CanvasUnderConstruction", canvas);
    // Nearly clear, but it takes every touch while the room is being built.
    Shade(overlay, Color{0, 0, 0, 0.08f});
    RectTransform& card = Box("Card", overlay, {0.5f, 1}, {0.5f, 1}, {0, -280}, {760, 200});
    // The card lets touches through to the shade behind it, which takes them.
    Picture(card, "Sprites/PanelShade", kCream, true).SetRaycastTarget(false);
    LocalizedLabel(Box("Label", card, {0.5f, 1}, {0.5f, 1}, {0, -24}, {700, 80}), "UNDER_CONSTRUCTION", 54,
                   kInk);
    RectTransform& frame = Box("Bar", card, {0.5f, 0}, {0.5f, 0}, {0, 36}, {660, 56});
    Picture(frame, "Sprites/BarFrame", Color{0, 0, 0, 0.2f}, true).SetRaycastTarget(false);
    RectTransform& fill = Fill("ConstructionBar", frame);
    Image& bar = Picture(fill, "Sprites/White", kOrange);
    // A filled image shows a share of its width, from 0 for none to 1 for all, so progress is set
    // by the fill amount without resizing the bar.
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    bar.SetRaycastTarget(false);
    manager.canvasUnderConstruction = overlay.gameObject();
    manager.constructionBar = &bar;
    overlay.gameObject().SetActive(false);
}

Parts Build(Transform& canvas, UIOfficeManager& manager, OfficeManager& office) {
    RectTransform& main = Fill("GeneralCanvas", canvas);
    main.gameObject().AddComponent<CanvasGroup>();
    manager.generalCanvas = main.gameObject();
    Parts parts;
    parts.screen = &main.gameObject();
    parts.top = &BuildTopPanel(main, manager);
    // BuildActions sets this pointer before it is used below.
    UIOfficeActionsPanel* actions = nullptr;
    BuildActions(main, manager, actions);
    parts.rooms = &BuildRooms(main, manager, office);
    // Linked last, once both panels exist.
    parts.rooms->actionPanel = actions;
    return parts;
}

} // namespace OfficeMainScreen
