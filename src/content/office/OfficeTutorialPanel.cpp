#include "content/office/OfficeTutorialPanel.h"

#include "content/office/OfficeFlowAnimations.h"
#include "content/office/OfficeSceneContext.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "office/OfficeTutorial.h"
#include "office/ToturialNewOrder.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace OfficeTutorialPanel {

using namespace UiKit;

Parts Build(Transform& parent, UIOfficeRoomsPanel* roomsPanel) {
    GameSprites::Build();
    Parts parts;
    RectTransform& root = Fill("OfficeTutorial", parent);

    // The pointer above the orders button; it does not catch fingers, the button under it does.
    // Its place is its bottom middle; the arrow hangs below it, a little to the left, so that its tip
    // touches the orders button in the office room and the office's room button in the other rooms.
    RectTransform& pointer = Box("TutorialNewOrdersHere", root, {0.5f, 0}, {0.5f, 0}, {0, 600}, {480, 140});
    RectTransform& bubble = Box("Bubble", pointer, {0.5f, 0}, {0.5f, 0}, {0, 20}, {480, 120});
    Decoration(bubble, "Sprites/Panel", kOrange, true);
    RectTransform& bubbleText = Box("Text", bubble, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {450, 100});
    LocalizedLabel(bubbleText, "TUTORIAL_NEW_ORDERS", 46, Color::white, TextAnchor::MiddleCenter);
    RectTransform& arrow = Box("Arrow", pointer, {0.5f, 0}, {0.5f, 0.5f}, {-110, -45}, {110, 110});
    Decoration(arrow, "Icons/arrowup", kOrange);
    arrow.SetLocalEulerAngles({0, 0, 180});
    auto& bounce = pointer.gameObject().AddComponent<Animator>();
    bounce.SetController(OfficeFlowAnimations::Bounce());
    auto& follow = pointer.gameObject().AddComponent<ToturialNewOrder>();
    follow.roomsPanel = roomsPanel;
    follow.inActiveRoomPos = {-280, 300};
    pointer.gameObject().SetActive(false);

    // The welcome message over a dimmed screen.
    RectTransform& window = Fill("Window1Canvas", root);
    window.gameObject().AddComponent<CanvasGroup>();
    Shade(window, Color{0, 0, 0, 0.5f});
    RectTransform& card = Box("Card", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 340}, {900, 760});
    Decoration(card, "Sprites/PanelShade", Color::white, true);
    RectTransform& icon = Top("Icon", card, {0, -50}, {180, 180});
    Decoration(icon, "Icons/truck", kOrange);
    RectTransform& text = Top("Text", card, {0, -236}, {800, 290});
    LocalizedLabel(text, "OFFICE_TUTORIAL_TEXT", kBodySize, kInk, TextAnchor::MiddleCenter);
    RectTransform& okRect = Box("OkButton", card, {0.5f, 0}, {0.5f, 0}, {0, 60}, {420, 150});
    Button& ok = TextButton(okRect, kGreen, "check", "OK", 64);
    auto& messageAnimator = window.gameObject().AddComponent<Animator>();
    messageAnimator.SetController(OfficeFlowAnimations::SimpleMessage());
    window.gameObject().SetActive(false);

    auto& tutorial = root.gameObject().AddComponent<OfficeTutorial>();
    tutorial.window1Canvas = window.gameObject();
    tutorial.window1Animator = messageAnimator;
    tutorial.TutorialNewOrdersHere = pointer.gameObject();
    tutorial.TutorialOrdersBlink = bounce;
    const Ref<OfficeTutorial> tutorialRef = tutorial;
    ok.onClick().Subscribe([tutorialRef] {
        if (tutorialRef) tutorialRef->CloseWindow1();
    });

    parts.root = &root.gameObject();
    parts.tutorial = &tutorial;
    parts.window = &window.gameObject();
    parts.okButton = &ok;
    parts.pointer = &follow;
    return parts;
}

// The office tutorial over everything else; its pointer follows the room buttons.
void AddTo(OfficeSceneContext& office) {
    OfficeTutorialPanel::Build(office.canvas, &office.roomsPanel);
}

} // namespace OfficeTutorialPanel
