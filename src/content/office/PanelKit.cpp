/*
 * Builds full-screen panels in code as trees of anchored rectangles that carry images, labels and
 * buttons. MakePanel makes the root, the header and an empty page and returns pointers to them;
 * callers then hang cards, rows, arrows and previews on the page through the other builders. The
 * show and hide clips find their targets by child path and assume the page's resting offset, so
 * they have to change together with MakePanel. Later siblings are drawn over earlier ones, which
 * is why backgrounds and shadows are created first.
 */
#include "content/office/PanelKit.h"

#include "content/sprites/GameSprites.h"
#include "content/ui/SortingOrders.h"
#include "office/ButtonPushScript.h"
#include "office/BuyUpgradeButton.h"
#include "office/FillBar.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace PanelKit {

// A const at namespace scope is private to its source file by default. The extern declaration in
// the header included above is what lets other files link to these.
const Color kInk = Color::FromBytes(58, 46, 57);
const Color kMuted = Color::FromBytes(138, 127, 136);
const Color kOrange = Color::FromBytes(255, 122, 47);
const Color kGreen = Color::FromBytes(61, 190, 90);
const Color kRed = Color::FromBytes(229, 83, 61);
const Color kYellow = Color::FromBytes(255, 194, 51);
const Color kBlue = Color::FromBytes(63, 169, 245);
const Color kCream = Color::FromBytes(255, 248, 236);
const Color kPage = Color::FromBytes(255, 227, 196);

namespace {
// Width of a value row on a card spanning the 1080-wide page.
constexpr float kRowWidth = 1080 - 64 - 80;
} // namespace

RectTransform& Top(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
    return Box(name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, position, size);
}

Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment,
            bool bold) {
    Text& label =
        UiParts::Label(rt, text, size, color, alignment, bold ? FontStyle::Bold : FontStyle::Normal);
    // Long translations shrink to fit instead of running out of their place.
    label.SetResizeTextForBestFit(true);
    // Half the size but at least 14: a size of 60 may shrink to 30, a size of 24 to 14 rather than
    // 12.
    label.SetResizeTextMinSize(std::max(14, size / 2));
    label.SetResizeTextMaxSize(size);
    return label;
}

Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, Color color, TextAnchor alignment,
                     bool bold) {
    // Created empty, because Localize supplies the text that belongs to the key.
    Text& label = Label(rt, "", size, color, alignment, bold);
    UiParts::Localize(rt, key);
    return label;
}

std::shared_ptr<const AnimatorController> PanelAnimations() {
    // A function-local static: the controller is built on the first call, and later panels share
    // that one const object.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto show = std::make_shared<AnimationClip>("UICanvasShow", 0.35f);
        // The empty path addresses the animated object itself, whose CanvasGroup MakePanel adds.
        // The fade is over at 0.25 s while the page keeps moving until 0.35 s.
        show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.25f, 1);
        // The path must match the child name "Page" in MakePanel. With y pointing up from the top
        // edge, the page comes down 90 units, from -80 to -170. The last key has to equal the
        // position MakePanel gives the page, or an opened panel would rest somewhere else than a
        // freshly built one.
        show->KeyAnchoredPosition("Page", 0, {0, -80}, Ease::OutCubic)
            .KeyAnchoredPosition("Page", 0.35f, {0, -170});
        auto hide = std::make_shared<AnimationClip>("UICanvasHide", 0.3f);
        hide->KeyGroupAlpha("", 0, 1).KeyGroupAlpha("", 0.3f, 0);
        // Starts where the show clip ended and carries the page another 80 units down while it
        // fades.
        hide->KeyAnchoredPosition("Page", 0, {0, -170}, Ease::InCubic)
            .KeyAnchoredPosition("Page", 0.3f, {0, -250});
        auto made = std::make_shared<AnimatorController>("OfficePanel");
        made->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
        made->AddState("UICanvasShow", show);
        made->AddState("UICanvasHide", hide);
        // Show leads into Idle, whose clip has no keys and so changes nothing. Hide gets no
        // transition, so nothing in this controller leads out of it.
        made->AddTransition("UICanvasShow", "Idle");
        return made;
    }();
    return controller;
}

Panel MakePanel(Transform* parent, const std::string& name, const std::string& titleKey,
                const std::string& icon, bool withMoney) {
    // Comes first because the Picture calls below look their sprites up by name.
    GameSprites::Build();
    GameObject& root = GameObject::CreateWith<RectTransform>(name);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& rootRect = static_cast<RectTransform&>(root.transform());
    if (parent) {
        // Inside the office's canvas, over its main screen, scaled with it.
        rootRect.SetParent(parent, false);
        rootRect.Stretch();
    } else {
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetSortingOrder(SortingOrders::kPanel);
        // Matching the width (0) rather than the height keeps the page 1080 units across, which
        // fixed widths such as kRowWidth count on.
        root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
    }
    // The clips' group alpha keys act on this component, so it belongs on the same object as the
    // Animator.
    root.AddComponent<CanvasGroup>();
    root.AddComponent<Animator>().SetController(PanelAnimations());

    RectTransform& background = Fill("Background", rootRect);
    // Not a touch target: a finger on the page outside its buttons is a swipe of the paged screens.
    Picture(background, "Sprites/GradientVertical", kPage).SetRaycastTarget(false);

    // Stretched across the top: the -48 leaves 24 units free on each side. The bar ends at 28 +
    // 150 = 178, 8 units below the top of the page, so content at the very top of the page would
    // overlap it.
    RectTransform& header = Box("Header", rootRect, {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-48, 150});
    Picture(header, "Sprites/Button", kOrange, true).SetRaycastTarget(false);
    RectTransform& iconRect = Box("Icon", header, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {36, 6}, {86, 86});
    Picture(iconRect, icon, Color::white).SetRaycastTarget(false);
    RectTransform& title = Fill("Title", header);
    // The right inset clears what stands there: the close button takes 28 + 110 = 138 units, and
    // the money box reaches 160 + 320 = 480. The left inset of 140 clears the icon, which ends at
    // 122.
    title.Stretch({140, 22, withMoney ? 500 : 160, 10});
    LocalizedLabel(title, titleKey, 60, Color::white, TextAnchor::MiddleLeft);

    Panel panel;
    panel.root = &root;
    if (withMoney) {
        RectTransform& money = Box("Money", header, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-160, 6}, {320, 90});
        Picture(money, "Sprites/Panel", Color{1, 1, 1, 0.25f}, true).SetPixelsPerUnitMultiplier(1.5f);
        RectTransform& coin = Box("Coin", money, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {60, 60});
        Picture(coin, "Icons/coin", kYellow).SetRaycastTarget(false);
        // In the 320-wide box the coin ends at 76; the amount is 220 wide and shifted by 30, so it
        // runs from 80 to 300.
        RectTransform& amount = Box("Amount", money, {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-100, 0});
        panel.money = &Label(amount, "", 44, Color::white, TextAnchor::MiddleRight);
    }
    RectTransform& close = Box("CloseButton", header, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-28, 6}, {110, 110});
    // Unlike the cross on top of it, the circle is not switched off as a touch target, since it is
    // the face that receives the button's touches.
    Image& face = Picture(close, "Sprites/Circle", Color{1, 1, 1, 0.3f});
    Button& closeButton = close.gameObject().AddComponent<Button>();
    closeButton.SetTargetGraphic(&face);
    RectTransform& cross = Box("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Picture(cross, "Icons/close", Color::white).SetRaycastTarget(false);
    panel.closeButton = &closeButton;

    // The page fills the screen below the header; the show animation lifts it into this place.
    RectTransform& page = Box("Page", rootRect, {0, 0}, {1, 1}, {0.5f, 1}, {0, -170}, {0, -170});
    // The size delta of -170 makes up for the offset of -170: on a 1920-high screen the page is
    // 1750 tall and ends exactly at the bottom edge.
    panel.page = &page;
    return panel;
}

RectTransform& Card(Transform& page, const std::string& name, float top, float height) {
    // Made before the card so that it is drawn behind it. It reaches 20 units past the card on
    // each side, 22 above and 30 below. Being a sibling, not a child, it stays behind if just the
    // card is moved or hidden.
    RectTransform& shadow =
        Box(name + "Shadow", page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top + 22}, {-24, height + 52});
    Picture(shadow, "Sprites/Shadow", Color{1, 1, 1, 0.5f}, true).SetRaycastTarget(false);
    RectTransform& card = Box(name, page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-64, height});
    Picture(card, "Sprites/PanelShade", kCream, true).SetRaycastTarget(false);
    return card;
}

Button& MakeButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                   Color color, Text** label) {
    RectTransform& rt = Top(name, parent, position, size);
    Image& face = Picture(rt, "Sprites/Button", color, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    // Stretched with the button, 20 units in from each side, and raised by 6. The text is empty
    // until the caller sets it through `label`.
    RectTransform& text = Box("Label", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-40, -24});
    Text& t = Label(text, "", 52, Color::white, TextAnchor::MiddleCenter);
    if (label) *label = &t;
    return button;
}

BuyUpgradeButton& MakeBuyButton(Button& button, Text& price, Image& coin, GameObject& needMoreGold) {
    // Relies on the Image that MakeButton put on this object, because the result is dereferenced
    // at once.
    Image& face = *button.gameObject().GetComponent<Image>();
    face.SetSprite(GameSprites::Get("Sprites/ButtonGreen"));
    // The green picture brings its own colour, so the tint from MakeButton is reset to white to
    // show it unchanged.
    face.SetColor(Color::white);
    auto& push = button.gameObject().AddComponent<ButtonPushScript>();
    push.normalButtonSprite = GameSprites::Get("Sprites/ButtonGreen");
    push.pushedButtonSprite = GameSprites::Get("Sprites/ButtonGreenPressed");
    push.disabledButtonSprite = GameSprites::Get("Sprites/ButtonRed");
    push.button = button;
    // These two move with the pressed face. The notice is left out because it is not part of the
    // button's face.
    push.objectsToOffset = {Ref<Transform>(price.transform()), Ref<Transform>(coin.transform())};
    // The sinking face is the pressed picture; the button's own tint stays white.
    button.SetTransition(Selectable::Transition::None);
    auto& buy = button.gameObject().AddComponent<BuyUpgradeButton>();
    buy.bps = push;
    buy.image = face;
    buy.coin = coin;
    buy.needMoreGold = needMoreGold;
    return buy;
}

Button& Arrow(Transform& parent, const std::string& name, int dir, glm::vec2 position) {
    // The anchor is the middle of the parent's left or right edge and `position` is measured from
    // there to the arrow's centre, so a right arrow needs a negative x to lie inside. A dir of 0
    // counts as right.
    RectTransform& rt = Box(name, parent, {dir < 0 ? 0.0f : 1.0f, 0.5f}, {dir < 0 ? 0.0f : 1.0f, 0.5f},
                            {0.5f, 0.5f}, position, {120, 120});
    Image& face = Picture(rt, "Sprites/Circle", kOrange);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    // Nudged 4 units the way it points: x is -4 for dir -1 and 4 for dir 1.
    RectTransform& icon =
        Box("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {dir * 4.0f, 0}, {64, 64});
    Picture(icon, dir < 0 ? "Icons/left" : "Icons/right", Color::white).SetRaycastTarget(false);
    return button;
}

FillBar& ValueRow(Transform& parent, const std::string& name, const std::string& captionKey, float top,
                  Color color, Text** value) {
    // Fixed sizes: the fill bar measures its image when it wakes, before the screen has laid out the card.
    RectTransform& row = Top(name, parent, {0, -top}, {kRowWidth, 110});
    // Caption and value share a band: the caption covers 0 to 0.7 of the width and the value 0.6
    // to 1. They are aligned to opposite ends, so they meet only when both are long.
    RectTransform& caption = Box("Caption", row, {0, 1}, {0.7f, 1}, {0, 1}, {0, 0}, {0, 50});
    LocalizedLabel(caption, captionKey, 38, kMuted, TextAnchor::MiddleLeft);
    RectTransform& amount = Box("Value", row, {0.6f, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 50});
    Text& label = Label(amount, "", 42, kInk, TextAnchor::MiddleRight);
    if (value) *value = &label;

    // The fill slides inside a masked frame: fully hidden at the bottom of the range, fully shown at the top.
    RectTransform& frame = Box("Bar", row, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kRowWidth, 44});
    Picture(frame, "Sprites/BarFrame", Color::white, true).SetRaycastTarget(false);
    // 6 units smaller than the frame on each side, 924 x 32 inside 936 x 44, so the frame stays
    // visible around the fill.
    RectTransform& mask =
        Box("Mask", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kRowWidth - 12, 32});
    mask.gameObject().AddComponent<RectMask2D>();
    // Exactly as large as the mask, so that moving it by its own width hides it completely.
    RectTransform& fill =
        Box("Fill", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kRowWidth - 12, 32});
    Picture(fill, "Sprites/BarFill", color, true).SetRaycastTarget(false);
    return fill.gameObject().AddComponent<FillBar>();
}

Previews MakePreviews(Transform& parent, glm::vec2 position, glm::vec2 size, const std::string& placeholder,
                      Color back) {
    RectTransform& frame = Top("PreviewFrame", parent, position, size);
    Picture(frame, "Sprites/Panel", back, true).SetRaycastTarget(false);
    frame.gameObject().AddComponent<RectMask2D>();
    Previews previews;
    previews.frame = &frame;
    // Both pictures start at the same central place. A frame 500 high gives each 600 x 400, a 3:2
    // box at 80% of the height; pictures of another shape are fitted inside it undistorted.
    auto make = [&](const char* name) {
        RectTransform& rt = Box(name, frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {size.y * 0.8f * 1.5f, size.y * 0.8f});
        Image& image = Picture(rt, placeholder, Color::white);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        auto& script = rt.gameObject().AddComponent<UpgradePreviewScript>();
        script.image = image;
        return &script;
    };
    // Made first, so the current picture is drawn over the previous one where they overlap.
    previews.previous = make("PrevPreview");
    previews.current = make("CurrPreview");
    return previews;
}

RectTransform& DotsParent(Transform& page, float dotsTop) {
    // For a dotsTop of 700 this point lies 250 above the top of the page, and a row 950 below it
    // lands at 700. The object has no size, so its child is centred on that exact point.
    RectTransform& anchor = Top("DotsRow", page, {0, -dotsTop + 950}, {0, 0});
    return Box("Dots", anchor, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
}

} // namespace PanelKit
