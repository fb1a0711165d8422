#include "content/office/MissionBoardPanel.h"

#include <string>

#include "content/office/OfficeAnimations.h"
#include "content/office/OfficeSceneContext.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/ColumnWidth.h"
#include "content/ui/UiKit.h"
#include "office/CanvasMissionSwipe.h"
#include "office/CanvasMissions.h"
#include "office/MissionGenerator.h"
#include "office/ProdTimer.h"
#include "office/UIOfficeManager.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AdButton.h"
#include "shell/AdManager.h"

namespace MissionBoardPanel {

using namespace UiKit;

namespace {
constexpr glm::vec2 kPictureSize{880, 520};
constexpr float kPictureTop = 290;

// A chip of the header: an icon and a figure on a white pill.
Text& Chip(Transform& parent, const std::string& name, float x, float width, const std::string& icon,
           Color iconColor) {
    RectTransform& chip = Box(name, parent, {0, 1}, {0, 1}, {x, -44}, {width, 110});
    Decoration(chip, "Sprites/PanelShade", Color::white, true);
    RectTransform& iconRect = Box("Icon", chip, {0, 0.5f}, {0, 0.5f}, {22, 4}, {72, 72});
    Decoration(iconRect, "Icons/" + icon, iconColor);
    RectTransform& value = Box("Value", chip, {0, 0.5f}, {0, 0.5f}, {110, 4}, {width - 130, 90});
    return Label(value, "0", 52, kInk, TextAnchor::MiddleLeft);
}

// One of the two sliding track pictures: a soft shadow, a sky-coloured backdrop with a road sign, and the
// picture itself, which stays clear until a mission's picture arrives.
UpgradePreviewScript& Preview(Transform& parent, const std::string& name) {
    RectTransform& root = Top(name, parent, {0, -kPictureTop}, kPictureSize);
    RectTransform& shadow = Box("Shadow", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -14}, kPictureSize + 70.0f);
    Decoration(shadow, "Sprites/Shadow", Color{1, 1, 1, 0.7f}, true);
    RectTransform& backdrop = Fill("Backdrop", root);
    Decoration(backdrop, "Sprites/Panel", Color::FromBytes(191, 227, 247), true);
    RectTransform& sign = Box("Road", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 260});
    Decoration(sign, "Icons/road", Color{1, 1, 1, 0.8f});
    RectTransform& picture = Fill("Picture", root);
    Image& image = Decoration(picture, "Sprites/White", Color{1, 1, 1, 0});
    auto& preview = root.gameObject().AddComponent<UpgradePreviewScript>();
    preview.image = image;
    return preview;
}

// A row of the mission's figures: an icon, the figure's name and its value on the right.
Text& FigureRow(Transform& card, const std::string& name, int row, const std::string& icon, Color iconColor,
                const std::string& key, float valueWidth = 380) {
    RectTransform& line = Box(name, card, {0.5f, 1}, {0.5f, 1}, {0, -24 - 80.0f * row}, {880, 80});
    RectTransform& iconRect = Box("Icon", line, {0, 0.5f}, {0, 0.5f}, {0, 0}, {60, 60});
    Decoration(iconRect, "Icons/" + icon, iconColor);
    RectTransform& caption = Box("Caption", line, {0, 0.5f}, {0, 0.5f}, {84, 0}, {880 - 84 - valueWidth, 70});
    LocalizedLabel(caption, key, 42, kMuted, TextAnchor::MiddleLeft);
    RectTransform& value = Box("Value", line, {1, 0.5f}, {1, 0.5f}, {0, 0}, {valueWidth, 70});
    return Label(value, "", 50, kInk, TextAnchor::MiddleRight);
}
// The board's pieces, as its screen and its clock take them.
struct Board {
    RectTransform* view = nullptr;  // shown while there are missions
    RectTransform* empty = nullptr; // shown while there are none
    Text* money = nullptr;
    Text* tofu = nullptr;
    Button* close = nullptr;
    Text* title = nullptr;
    UpgradePreviewScript* prev = nullptr;
    UpgradePreviewScript* curr = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    RectTransform* dotsParent = nullptr;
    Text* required = nullptr;
    Text* capacity = nullptr;
    Button* garage = nullptr;
    Text* length = nullptr;
    Text* difficulty = nullptr;
    Text* reward = nullptr;
    RectTransform* alert = nullptr;
    Text* alertText = nullptr;
    Text* timer = nullptr;
    Button* start = nullptr;
    Text* startText = nullptr;
    Text* emptyText = nullptr;
    Button* moreEmpty = nullptr;
    Button* more = nullptr;
};

// The paper with its orange band, and the header: money, tofu and the close button.
void BuildHeader(RectTransform& board, Board& b) {
    // The paper catches no pointers, so a finger on it swipes the pictures.
    Decoration(board, "Sprites/White", kCream);
    RectTransform& band = Box("Band", board, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 200});
    Decoration(band, "Sprites/GradientFade", Color{kOrange.r, kOrange.g, kOrange.b, 0.35f});
    band.SetLocalEulerAngles({0, 0, 180});
    b.money = &Chip(board, "Money", 40, 360, "coin", kGold);
    b.tofu = &Chip(board, "Tofu", 420, 260, "box", kOrange);
    RectTransform& closeRect = Box("CloseButton", board, {1, 1}, {1, 1}, {-40, -44}, {110, 110});
    b.close = &TextButton(closeRect, kNavy, "close");
}

// The mission's title and its two sliding pictures with the arrows and the page dots.
void BuildPictures(RectTransform& view, Board& b) {
    RectTransform& titleRect = Top("MissionTitle", view, {0, -180}, {960, 100});
    b.title = &Label(titleRect, "", 64, kInk, TextAnchor::MiddleCenter);
    b.prev = &Preview(view, "PrevMissionPreview");
    b.curr = &Preview(view, "CurrMissionPreview");
    const float arrowY = -(kPictureTop + kPictureSize.y / 2);
    b.left =
        &TextButton(Box("LeftArrow", view, {0, 1}, {0, 0.5f}, {14, arrowY}, {120, 120}), kOrange, "left");
    b.right =
        &TextButton(Box("RightArrow", view, {1, 1}, {1, 0.5f}, {-14, arrowY}, {120, 120}), kOrange, "right");
    // The page dots hang from the top edge: their row sits 950 units down, under the pictures. The anchor
    // is a point, so the row's place reads the same before and after the canvas is laid out.
    RectTransform& dotsAnchor = Box("DotsAnchor", view, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    b.dotsParent = &Box("Dots", dotsAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1050}, {50, 50});
}

// The card of the mission's figures, with the button that changes the car.
void BuildFigures(RectTransform& view, Board& b) {
    RectTransform& card = Top("Figures", view, {0, -1010}, {960, 448});
    Decoration(card, "Sprites/PanelShade", Color::white, true);
    b.required = &FigureRow(card, "Tofu", 0, "box", kOrange, "ORDER_TOFU");
    Text& capacity = FigureRow(card, "CarCapacity", 1, "truck", kBlue, "ORDER_CAR_CAPACITY", 300);
    RectTransform& garageRect =
        Box("GarageButton", *capacity.transform().parent(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 80});
    b.garage = &TextButton(garageRect, kNavy, "car");
    // The figure makes room for the button that changes the car.
    capacity.rectTransform().SetSizeDelta({180, 70});
    capacity.rectTransform().SetAnchoredPosition({-120, 0});
    b.capacity = &capacity;
    b.length = &FigureRow(card, "Distance", 2, "road", kMuted, "ORDER_DISTANCE");
    b.difficulty = &FigureRow(card, "Difficulty", 3, "fire", kRed, "ORDER_ROAD");
    b.reward = &FigureRow(card, "Reward", 4, "coin", kGold, "REWARD");
    b.reward->SetColor(kGreen);
}

// The lock notice over the lower edge of the figures, the time to the next order and the start button.
void BuildStart(RectTransform& view, Board& b) {
    RectTransform& alertRect = Top("MissionAlert", view, {0, -1480}, {900, 96});
    Decoration(alertRect, "Sprites/Panel", kRed, true);
    Decoration(Box("Icon", alertRect, {0, 0.5f}, {0, 0.5f}, {30, 0}, {56, 56}), "Icons/lock", Color::white);
    RectTransform& alertTextRect = Box("Text", alertRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {760, 80});
    b.alert = &alertRect;
    b.alertText = &Label(alertTextRect, "", 42, Color::white, TextAnchor::MiddleCenter);
    RectTransform& timerRect = Box("MissionTimer", view, {0.5f, 0}, {0.5f, 0}, {0, 256}, {900, 56});
    b.timer = &Label(timerRect, "", 38, kMuted, TextAnchor::MiddleCenter);
    RectTransform& startRect = Box("StartMissionButton", view, {0.5f, 0}, {0.5f, 0}, {195, 60}, {570, 180});
    b.start = &TextButton(startRect, kGreen, "truck", "START_MISSION", 68);
    b.startText = startRect.Find("Label")->gameObject().GetComponent<Text>();
}

// The empty board: the clock, the time to the next order and the offer of more orders.
void BuildEmptyBoard(RectTransform& board, Board& b) {
    RectTransform& empty = Fill("NoOrders", board);
    RectTransform& emptyCard = Box("Card", empty, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {900, 700});
    Decoration(emptyCard, "Sprites/PanelShade", Color::white, true);
    Decoration(Top("Icon", emptyCard, {0, -60}, {180, 180}), "Icons/clock", kOrange);
    b.emptyText =
        &Label(Top("Text", emptyCard, {0, -260}, {800, 200}), "", 50, kInk, TextAnchor::MiddleCenter);
    RectTransform& moreEmptyRect =
        Box("MoreOrdersButton", emptyCard, {0.5f, 0}, {0.5f, 0}, {0, 60}, {560, 150});
    b.moreEmpty = &TextButton(moreEmptyRect, kNavy, "video", "GET_MISSIONS", 52);
    empty.gameObject().SetActive(false);
    b.empty = &empty;
}

// The board's screen takes its pieces; the arrows page and the start button runs the mission.
CanvasMissions& AddScreen(GameObject& boardObject, const Board& b, MissionGenerator& clock) {
    auto& screen = boardObject.AddComponent<CanvasMissions>();
    screen.playerMoney = b.money;
    screen.playerTofu = b.tofu;
    screen.requiredTofuText = b.required;
    screen.carCapacityText = b.capacity;
    screen.trackLengthText = b.length;
    screen.trackDifficultyText = b.difficulty;
    screen.rewardText = b.reward;
    screen.missionTitle = b.title;
    screen.missionAlertText = b.alertText;
    screen.startMissionText = b.startText;
    screen.currMissionPreview = b.curr;
    screen.prevMissionPreview = b.prev;
    screen.leftArrow = b.left->gameObject();
    screen.rightArrow = b.right->gameObject();
    screen.dotsParent = b.dotsParent;
    screen.activeDot = GameSprites::Get("Sprites/Dot");
    screen.inactiveDot = GameSprites::Get("Sprites/DotOutline");
    screen.dotColor = kOrange;
    screen.missionAlert = b.alert->gameObject();
    screen.startMissionButon = b.start;
    screen.noOrdersHideObjects = {b.view->gameObject()};
    screen.noOrdersShowObjects = {b.empty->gameObject()};
    screen.missionGenerator = clock;
    const Ref<CanvasMissions> boardRef = screen;
    b.left->onClick().Subscribe([boardRef] {
        if (boardRef) boardRef->ShowPreviousMission();
    });
    b.right->onClick().Subscribe([boardRef] {
        if (boardRef) boardRef->ShowNextMission();
    });
    b.start->onClick().Subscribe([boardRef] {
        if (boardRef) boardRef->RunMission();
    });
    return screen;
}
} // namespace

Parts Build(Transform& parent) {
    GameSprites::Build();

    // The clock lives beside the interface: the board is switched off while closed, the clock must not be.
    GameObject& clockObject = GameObject::Create("MissionGenerator");
    auto& clock = clockObject.AddComponent<MissionGenerator>();

    RectTransform& board = Fill("CanvasMissions", parent);
    GameObject& boardObject = board.gameObject();
    boardObject.AddComponent<CanvasGroup>();
    auto& animator = boardObject.AddComponent<Animator>();
    // The board opens and closes like every other office panel.
    animator.SetController(OfficeAnimations::Panel());

    Board b;
    BuildHeader(board, b);
    b.view = &Fill("MissionView", board);
    // On a landscape window the order keeps to a column, its arrows beside its picture.
    b.view->gameObject().AddComponent<ColumnWidth>();
    BuildPictures(*b.view, b);
    BuildFigures(*b.view, b);
    BuildStart(*b.view, b);
    BuildEmptyBoard(board, b);
    // More orders for a video, beside the start button.
    // Wide, with a small icon, so that a long name ("Meer bestellingen") keeps its size on two lines.
    RectTransform& moreRect = Box("MoreOrdersButton", *b.view, {0.5f, 0}, {0.5f, 0}, {-305, 60}, {370, 180});
    b.more = &StackedButton(moreRect, kNavy, "video", "GET_MISSIONS", 40);
    static_cast<RectTransform*>(moreRect.Find("Icon"))
        ->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -40}, {56, 56});
    static_cast<RectTransform*>(moreRect.Find("Label"))
        ->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {340, 100});

    CanvasMissions& screen = AddScreen(boardObject, b, clock);
    auto& swipe = boardObject.AddComponent<CanvasMissionSwipe>();
    swipe.canvasScript = screen;

    clock.missionTimerText = b.emptyText;
    clock.missionTimer = b.timer;
    // A mission that arrives while the board is open shows up at once.
    const Ref<CanvasMissions> boardRef = screen;
    clock.missionGenCompleteEvent.Subscribe([boardRef] {
        if (boardRef && boardRef->gameObject().activeInHierarchy()) boardRef->UpdateLayout();
    });

    boardObject.SetActive(false);
    Parts parts;
    parts.canvasMissions = &boardObject;
    parts.animator = &animator;
    parts.screen = &screen;
    parts.missionGenerator = &clock;
    parts.closeButton = b.close;
    parts.garageButton = b.garage;
    parts.moreOrdersButton = b.more;
    parts.moreOrdersEmptyButton = b.moreEmpty;
    return parts;
}

// The mission board with its clock; closing it and its way to the garage go through the navigation.
void AddTo(OfficeSceneContext& office) {
    MissionBoardPanel::Parts board = MissionBoardPanel::Build(office.canvas);
    board.closeButton->onClick().Subscribe(office.Call(&UIOfficeManager::HideCanvasMissions));
    board.garageButton->onClick().Subscribe(office.Call(&UIOfficeManager::ShowCanvasGarageFromMission));
    // More orders come for a rewarded video, beside the start button and on the empty board.
    board.moreOrdersButton->gameObject().AddComponent<AdButton>().type = AdManager::GetMissions;
    board.moreOrdersEmptyButton->gameObject().AddComponent<AdButton>().type = AdManager::GetMissions;

    Ref<CanvasMissions> screen = board.screen;
    office.manager.canvasMissions.canvas = board.canvasMissions;
    office.manager.canvasMissions.refresh = [screen] {
        if (screen) screen->UpdateLayout();
    };
    office.manager.canvasMissions.updateResources = [screen] {
        if (screen) screen->UpdateResources();
    };
    // A batch of tofu that comes in while the board is open shows on it at once, and may unlock a mission.
    if (GameObject* timerObject = GameObject::Find("ProdTimer"))
        if (auto* timer = timerObject->GetComponent<ProdTimer>())
            timer->productionCompleteEvent.Subscribe([screen] {
                if (screen) screen->UpdateResources();
            });
}

} // namespace MissionBoardPanel
