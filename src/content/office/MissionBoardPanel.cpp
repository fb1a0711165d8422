#include "content/office/MissionBoardPanel.h"

#include <string>

#include "content/office/OfficeAnimations.h"
#include "content/office/OfficeSceneContext.h"
#include "content/sprites/GameSprites.h"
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
} // namespace

Parts Build(Transform& parent) {
    GameSprites::Build();
    Parts parts;

    // The clock lives beside the interface: the board is switched off while closed, the clock must not be.
    GameObject& clockObject = GameObject::Create("MissionGenerator");
    auto& clock = clockObject.AddComponent<MissionGenerator>();

    RectTransform& board = Fill("CanvasMissions", parent);
    GameObject& boardObject = board.gameObject();
    boardObject.AddComponent<CanvasGroup>();
    auto& animator = boardObject.AddComponent<Animator>();
    // The board opens and closes like every other office panel.
    animator.SetController(OfficeAnimations::Panel());
    // The paper catches no pointers, so a finger on it swipes the pictures.
    Decoration(board, "Sprites/White", kCream);
    RectTransform& band = Box("Band", board, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 200});
    Decoration(band, "Sprites/GradientFade", Color{kOrange.r, kOrange.g, kOrange.b, 0.35f});
    band.SetLocalEulerAngles({0, 0, 180});

    // Header: money, tofu and the close button.
    Text& money = Chip(board, "Money", 40, 360, "coin", kYellow);
    Text& tofu = Chip(board, "Tofu", 420, 260, "box", kOrange);
    RectTransform& closeRect = Box("CloseButton", board, {1, 1}, {1, 1}, {-40, -44}, {110, 110});
    Button& close = TextButton(closeRect, kNavy, "close");

    // What is shown while there are missions.
    RectTransform& view = Fill("MissionView", board);
    RectTransform& titleRect = Top("MissionTitle", view, {0, -180}, {960, 100});
    Text& title = Label(titleRect, "", 64, kInk, TextAnchor::MiddleCenter);

    UpgradePreviewScript& prev = Preview(view, "PrevMissionPreview");
    UpgradePreviewScript& curr = Preview(view, "CurrMissionPreview");

    const float arrowY = -(kPictureTop + kPictureSize.y / 2);
    RectTransform& leftRect = Box("LeftArrow", view, {0, 1}, {0, 0.5f}, {14, arrowY}, {120, 120});
    Button& left = TextButton(leftRect, kOrange, "left");
    RectTransform& rightRect = Box("RightArrow", view, {1, 1}, {1, 0.5f}, {-14, arrowY}, {120, 120});
    Button& right = TextButton(rightRect, kOrange, "right");

    // The page dots hang from the top edge: their row sits 950 units down, under the pictures. The anchor
    // is a point, so the row's place reads the same before and after the canvas is laid out.
    RectTransform& dotsAnchor = Box("DotsAnchor", view, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& dotsParent = Box("Dots", dotsAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1050}, {50, 50});

    RectTransform& card = Top("Figures", view, {0, -1010}, {960, 448});
    Decoration(card, "Sprites/PanelShade", Color::white, true);
    Text& required = FigureRow(card, "Tofu", 0, "box", kOrange, "ORDER_TOFU");
    Text& capacity = FigureRow(card, "CarCapacity", 1, "truck", kBlue, "ORDER_CAR_CAPACITY", 300);
    RectTransform& garageRect =
        Box("GarageButton", *capacity.transform().parent(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 80});
    Button& garage = TextButton(garageRect, kNavy, "car");
    // The figure makes room for the button that changes the car.
    capacity.rectTransform().SetSizeDelta({180, 70});
    capacity.rectTransform().SetAnchoredPosition({-120, 0});
    Text& length = FigureRow(card, "Distance", 2, "road", kMuted, "ORDER_DISTANCE");
    Text& difficulty = FigureRow(card, "Difficulty", 3, "fire", kRed, "ORDER_ROAD");
    Text& reward = FigureRow(card, "Reward", 4, "coin", kYellow, "REWARD");
    reward.SetColor(kGreen);

    // The lock notice over the lower edge of the figures.
    RectTransform& alertRect = Top("MissionAlert", view, {0, -1480}, {900, 96});
    Decoration(alertRect, "Sprites/Panel", kRed, true);
    RectTransform& lockRect = Box("Icon", alertRect, {0, 0.5f}, {0, 0.5f}, {30, 0}, {56, 56});
    Decoration(lockRect, "Icons/lock", Color::white);
    RectTransform& alertTextRect = Box("Text", alertRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {760, 80});
    Text& alertText = Label(alertTextRect, "", 42, Color::white, TextAnchor::MiddleCenter);

    RectTransform& timerRect = Box("MissionTimer", view, {0.5f, 0}, {0.5f, 0}, {0, 256}, {900, 56});
    Text& timer = Label(timerRect, "", 38, kMuted, TextAnchor::MiddleCenter);

    RectTransform& startRect = Box("StartMissionButton", view, {0.5f, 0}, {0.5f, 0}, {170, 60}, {620, 180});
    Button& start = TextButton(startRect, kGreen, "truck", "START_MISSION", 68);
    Text& startText = *startRect.Find("Label")->gameObject().GetComponent<Text>();

    // What is shown while there are none.
    RectTransform& empty = Fill("NoOrders", board);
    RectTransform& emptyCard = Box("Card", empty, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {900, 700});
    Decoration(emptyCard, "Sprites/PanelShade", Color::white, true);
    RectTransform& clockIcon = Top("Icon", emptyCard, {0, -60}, {180, 180});
    Decoration(clockIcon, "Icons/clock", kOrange);
    RectTransform& emptyTextRect = Top("Text", emptyCard, {0, -260}, {800, 200});
    Text& emptyText = Label(emptyTextRect, "", 50, kInk, TextAnchor::MiddleCenter);
    RectTransform& moreEmptyRect =
        Box("MoreOrdersButton", emptyCard, {0.5f, 0}, {0.5f, 0}, {0, 60}, {560, 150});
    Button& moreEmpty = TextButton(moreEmptyRect, kNavy, "video", "GET_MISSIONS", 52);
    empty.gameObject().SetActive(false);

    // More orders for a video, beside the start button.
    RectTransform& moreRect = Box("MoreOrdersButton", view, {0.5f, 0}, {0.5f, 0}, {-330, 60}, {300, 180});
    Button& more = StackedButton(moreRect, kNavy, "video", "GET_MISSIONS", 40);

    auto& screen = boardObject.AddComponent<CanvasMissions>();
    screen.playerMoney = money;
    screen.playerTofu = tofu;
    screen.requiredTofuText = required;
    screen.carCapacityText = capacity;
    screen.trackLengthText = length;
    screen.trackDifficultyText = difficulty;
    screen.rewardText = reward;
    screen.missionTitle = title;
    screen.missionAlertText = alertText;
    screen.startMissionText = startText;
    screen.currMissionPreview = curr;
    screen.prevMissionPreview = prev;
    screen.leftArrow = left.gameObject();
    screen.rightArrow = right.gameObject();
    screen.dotsParent = dotsParent;
    screen.activeDot = GameSprites::Get("Sprites/Dot");
    screen.inactiveDot = GameSprites::Get("Sprites/DotOutline");
    screen.dotColor = kOrange;
    screen.missionAlert = alertRect.gameObject();
    screen.startMissionButon = start;
    screen.noOrdersHideObjects = {view.gameObject()};
    screen.noOrdersShowObjects = {empty.gameObject()};
    screen.missionGenerator = clock;
    const Ref<CanvasMissions> boardRef = screen;
    left.onClick().Subscribe([boardRef] {
        if (boardRef) boardRef->ShowPreviousMission();
    });
    right.onClick().Subscribe([boardRef] {
        if (boardRef) boardRef->ShowNextMission();
    });
    start.onClick().Subscribe([boardRef] {
        if (boardRef) boardRef->RunMission();
    });

    auto& swipe = boardObject.AddComponent<CanvasMissionSwipe>();
    swipe.canvasScript = screen;

    clock.missionTimerText = emptyText;
    clock.missionTimer = timer;
    // A mission that arrives while the board is open shows up at once.
    clock.missionGenCompleteEvent.Subscribe([boardRef] {
        if (boardRef && boardRef->gameObject().activeInHierarchy()) boardRef->UpdateLayout();
    });

    boardObject.SetActive(false);
    parts.canvasMissions = &boardObject;
    parts.animator = &animator;
    parts.screen = &screen;
    parts.missionGenerator = &clock;
    parts.closeButton = &close;
    parts.garageButton = &garage;
    parts.moreOrdersButton = &more;
    parts.moreOrdersEmptyButton = &moreEmpty;
    return parts;
}

// The mission board with its clock; closing it and its way to the garage go through the navigation.
void AddTo(OfficeSceneContext& office) {
    MissionBoardPanel::Parts board = MissionBoardPanel::Build(office.canvas);
    Ref<UIOfficeManager> manager = &office.manager;
    board.closeButton->onClick().Subscribe([manager] {
        if (manager) manager->HideCanvasMissions();
    });
    board.garageButton->onClick().Subscribe([manager] {
        if (manager) manager->ShowCanvasGarageFromMission();
    });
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
