/*
 * Builds the parts that the game's screens are put together from: boxes, pictures, labels,
 * buttons, cards, windows, page panels, bars, previews and sounds. Larger parts are made of
 * smaller ones: Child creates an object, Box places it, Picture or Label gives it something to
 * draw, and buttons and windows combine these. Functions return references or pointers to what
 * they made, and the object tree under the given parent holds the objects themselves. Siblings are
 * created from back to front, so the order of calls within a function matters.
 */
#include "content/ui/UiKit.h"

#include <algorithm>

#include "content/office/OfficeAnimations.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/ColumnWidth.h"
#include "content/ui/SortingOrders.h"
#include "office/ButtonPushScript.h"
#include "office/BuyUpgradeButton.h"
#include "office/FillBar.h"
#include "office/UpgradePreviewScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "shell/CanvasRescale.h"
#include "state/TextLocalization.h"

namespace UiKit {

namespace {
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
// Width of a value row on a card spanning the 1080-wide page.
constexpr float kRowWidth = 1080 - 2 * kCardInset - 2 * kMargin;

// The cast holds because CreateWith made the object with a RectTransform as its transform. The
// parent is set without keeping the world position, so the child starts from its local values.
RectTransform& Child(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    auto& rt = static_cast<RectTransform&>(object.transform());
    rt.SetParent(&parent, false);
    return rt;
}

// An icon of the game's icon font, letting touches through.
Image& Icon(RectTransform& parent, glm::vec2 anchor, glm::vec2 position, float side, const std::string& icon,
            Color color = Color::white) {
    return Decoration(Box("Icon", parent, anchor, kMiddle, position, {side, side}), "Icons/" + icon, color);
}

// The backdrop over the whole screen and the cream card on it, which windows and office panels share.
RectTransform& Modal(Transform& root, const std::string& name, const std::string& cardName,
                     glm::vec2 cardSize, float cardY) {
    // Returns the card, not the window, because callers fill the card; Window and Panel get back
    // to the outer object through card.parent().
    RectTransform& window = Fill(name, root);
    window.gameObject().AddComponent<CanvasGroup>();
    // The backdrop takes every touch, so nothing behind the window reacts.
    Shade(window, kWindowShade);
    RectTransform& card = Box(cardName, window, kMiddle, kMiddle, {0, cardY}, cardSize);
    Decoration(card, "Sprites/PanelShade", kCream, true);
    return card;
}
} // namespace

// ---- Boxes ----

RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot,
                   glm::vec2 position, glm::vec2 size) {
    // Both anchors are the same point, so the size given is the real size. In the longer form,
    // anchors set apart stretch the box and the size is added to the span: a width of -48 means 48
    // less than the parent.
    return Box(name, parent, anchor, anchor, pivot, position, size);
}

RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform& rt = Child(name, parent);
    rt.Place(anchorMin, anchorMax, pivot, position, size);
    return rt;
}

RectTransform& Centered(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
    return Box(name, parent, kMiddle, kMiddle, position, size);
}

RectTransform& Top(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
    // Anchor and pivot are both the top middle, so a y of -50 puts the box's upper edge 50 below
    // its parent's.
    return Box(name, parent, {0.5f, 1}, {0.5f, 1}, position, size);
}

RectTransform& TopLeft(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
    return Box(name, parent, {0, 1}, {0, 1}, position, size);
}

RectTransform& Fill(const std::string& name, Transform& parent) {
    RectTransform& rt = Child(name, parent);
    rt.Stretch();
    return rt;
}

RectTransform& SafeRoot(Transform& canvas) {
    RectTransform& root = Fill("SafeArea", canvas);
    SafeArea::Add(root, SafeArea::Mode::Inset);
    return root;
}

void KeepInSafeArea(Transform& canvas) {
    for (int i = 0; i < canvas.childCount(); ++i) {
        // Only direct children that fill the canvas exactly are taken: anchors at 0 and 1 with no
        // offset in size or position.
        auto* screen = dynamic_cast<RectTransform*>(&canvas.GetChild(i));
        // Boxes placed on their own (a counter at an edge) keep their anchors.
        if (!screen || screen->anchorMin() != glm::vec2(0) || screen->anchorMax() != glm::vec2(1) ||
            screen->sizeDelta() != glm::vec2(0) || screen->anchoredPosition() != glm::vec2(0))
            continue;
        // A child that already has a SafeArea keeps the one it has, so calling this again does not
        // add a second.
        if (!screen->gameObject().GetComponent<SafeArea>()) SafeArea::Add(*screen, SafeArea::Mode::Inset);
    }
}

Image& Shade(RectTransform& layer, Color color) {
    // Made with Picture and not Decoration, so it stays a touch target, which windows and wait
    // layers count on. It is added before the card, so the card lies over it.
    RectTransform& shade = Fill("Shade", layer);
    SafeArea::Add(shade, SafeArea::Mode::Bleed);
    return Picture(shade, "Sprites/White", color);
}

// ---- Pictures ----

Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite(GameSprites::Get(sprite));
    image.SetColor(color);
    if (sliced) image.SetType(Image::Type::Sliced);
    return image;
}

Image& Decoration(RectTransform& rt, const std::string& sprite, Color color, bool sliced) {
    // The same as Picture, except that touches go through to whatever lies beneath.
    Image& image = Picture(rt, sprite, color, sliced);
    image.SetRaycastTarget(false);
    return image;
}

// ---- Labels ----

Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment,
            LabelStyle style) {
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFontStyle(style.bold ? FontStyle::Bold : FontStyle::Normal);
    label.SetHorizontalOverflow(style.wrap ? Text::HorizontalOverflow::Wrap
                                           : Text::HorizontalOverflow::Overflow);
    // A press on the words must reach the button that carries them.
    label.SetRaycastTarget(false);
    if (style.fit) {
        // Long translations shrink to fit instead of running out of their place.
        label.SetResizeTextForBestFit(true);
        // Without a size of its own, a label may shrink to half but not below 14: 48 goes down to
        // 24, while 20 stops at 14.
        label.SetResizeTextMinSize(style.minSize > 0 ? style.minSize : std::max(kSmallestSize, size / 2));
        label.SetResizeTextMaxSize(size);
    }
    return label;
}

Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, Color color, TextAnchor alignment,
                     LabelStyle style) {
    Text& label = Label(rt, TextLocalization::Localized(key), size, color, alignment, style);
    // The component holds the key and not the translated words, so the text can be looked up again
    // from it.
    rt.gameObject().AddComponent<TextLocalization>().text = key;
    return label;
}

// ---- Buttons ----

Button& ButtonFace(RectTransform& rt, Color color) {
    // The picture and the Button share one object; MakePriceButton relies on this when it fetches
    // the Image from the button's object.
    Image& face = Picture(rt, "Sprites/Button", color, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    return button;
}

Button& TextButton(RectTransform& rt, Color color, const std::string& icon, const std::string& key,
                   int fontSize) {
    Button& button = ButtonFace(rt, color);
    // Read from sizeDelta, which is the real size only while the anchors are one point, so the box
    // must not be a stretched one.
    const glm::vec2 size = rt.sizeDelta();
    const float iconSize = std::min(size.y * 0.55f, 110.0f);
    // An icon without a text sits in the middle. With a text it goes to the left: on a 320 x 120
    // button it is 66 wide and centred 93 left of the middle, 34 in from the edge.
    if (!icon.empty())
        Icon(rt, kMiddle, {key.empty() ? 0 : -size.x / 2 + iconSize * 0.5f + 34, 6}, iconSize, icon);
    if (!key.empty()) {
        // On the same 320 x 120 button the icon's inset is 116, which leaves a label 174 wide,
        // centred at 43. It runs from 16 past the icon to 30 before the right edge. Without an
        // icon the label is 260 wide and centred.
        const float inset = icon.empty() ? 30 : iconSize + 50;
        // One line only: a long word shrinks rather than breaking (Japanese breaks between any letters).
        const int textSize = fontSize > 0 ? fontSize : static_cast<int>(std::min(size.y * 0.4f, 60.0f));
        RectTransform& text = Box("Label", rt, kMiddle, kMiddle, {icon.empty() ? 0 : inset / 2 - 15, 6},
                                  {size.x - inset - 30, std::min(size.y - 30, textSize * 1.35f)});
        LocalizedLabel(text, key, textSize, Color::white);
    }
    return button;
}

Button& TextButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, const std::string& key, const std::function<void()>& onClick,
                   const std::string& icon) {
    Button& button = TextButton(Box(name, parent, anchor, kMiddle, position, size), color, icon, key);
    // An empty function is not subscribed, as calling one would throw; the caller can still
    // subscribe to the returned button.
    if (onClick) button.onClick().Subscribe(onClick);
    return button;
}

Button& StackedButton(RectTransform& rt, Color color, const std::string& icon, const std::string& key,
                      int fontSize) {
    Button& button = ButtonFace(rt, color);
    const glm::vec2 size = rt.sizeDelta();
    // The icon takes 42% of the height below a margin of 16, and the label gets the rest above a
    // margin of 22. At a height of 200 the icon is 84 and the label 72, with 6 between them; that
    // gap is the same at every height.
    const float side = size.y * 0.42f;
    Icon(rt, {0.5f, 1}, {0, -16 - side / 2}, side, icon);
    RectTransform& text = Box("Label", rt, {0.5f, 0}, {0.5f, 0}, {0, 22}, {size.x - 30, size.y - side - 44});
    LocalizedLabel(text, key, fontSize, Color::white);
    return button;
}

Button& IconButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   float size, Color color, const std::string& icon, const std::function<void()>& onClick) {
    RectTransform& rt = Box(name, parent, anchor, kMiddle, position, {size, size});
    Image& face = Picture(rt, "Sprites/Circle", color);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    if (onClick) button.onClick().Subscribe(onClick);
    // The icon is 55% of the disc, so 66 on a button of 120, and lets touches through to the face.
    Icon(rt, kMiddle, {0, 0}, size * 0.55f, icon);
    return button;
}

Button& WideButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                   Color color, Text** label) {
    RectTransform& rt = Top(name, parent, position, size);
    Button& button = ButtonFace(rt, color);
    RectTransform& text = Box("Label", rt, {0, 0}, {1, 1}, kMiddle, {0, 6}, {-40, -24});
    // Starts empty for the caller to fill; the label is handed out through the pointer, which may
    // be null when it is not wanted.
    Text& t = Label(text, "", 52, Color::white);
    if (label) *label = &t;
    return button;
}

PriceButton MakePriceButton(Transform& parent, const std::string& name, glm::vec2 position,
                            glm::vec2 noticePosition, glm::vec2 noticeSize, int noticeFontSize) {
    Text* price = nullptr;
    Button& button = WideButton(parent, name, position, {620, 170}, Color::white, &price);
    // Moved to the right to make room for the coin, which takes up 68 to 152 from the button's
    // left edge.
    price->rectTransform().SetAnchoredPosition({40, 6});
    // WideButton made the label for 52, so the font size and the upper limit of the fitting both
    // have to be raised. The lower limit stays at the 26 that follows from 52.
    price->SetFontSize(64);
    price->SetResizeTextMaxSize(64);
    Image& coin = Decoration(Box("Coin", button.transform(), {0, 0.5f}, kMiddle, {110, 6}, {84, 84}),
                             "Icons/coin", kYellow);
    RectTransform& notice = Top("NeedMoreGold", parent, noticePosition, noticeSize);
    LocalizedLabel(notice, "NEED_MORE_MONEY", noticeFontSize, kRed);

    // This is the picture ButtonFace added. The green and red sprites carry their own colour, so
    // the tint has to be white to leave them as drawn.
    Image& face = *button.gameObject().GetComponent<Image>();
    face.SetSprite(GameSprites::Get("Sprites/ButtonGreen"));
    face.SetColor(Color::white);
    auto& push = button.gameObject().AddComponent<ButtonPushScript>();
    push.normalButtonSprite = GameSprites::Get("Sprites/ButtonGreen");
    push.pushedButtonSprite = GameSprites::Get("Sprites/ButtonGreenPressed");
    push.disabledButtonSprite = GameSprites::Get("Sprites/ButtonRed");
    push.button = button;
    // The price and the coin are named here so that they move together with the face when it is
    // pressed.
    push.objectsToOffset = {Ref<Transform>(price->transform()), Ref<Transform>(coin.transform())};
    // The sinking face is the pressed picture; the button's own tint stays white.
    button.SetTransition(Selectable::Transition::None);
    // The buy script is given the push script, the face, the coin and the notice as references.
    // The notice is a child of the parent and not of the button, so it can be shown apart from it.
    auto& buy = button.gameObject().AddComponent<BuyUpgradeButton>();
    buy.bps = push;
    buy.image = face;
    buy.coin = coin;
    buy.needMoreGold = notice.gameObject();
    return {&button, price, &buy};
}

Button& ArrowButton(Transform& parent, const std::string& name, int dir, glm::vec2 position) {
    // A negative direction gives the left edge and the left arrow; anything else, zero included,
    // the right ones. The position counts from that edge. No click handler is set, so the caller
    // subscribes its own.
    const float side = dir < 0 ? 0.0f : 1.0f;
    return IconButton(name, parent, {side, 0.5f}, position, 120, kOrange, dir < 0 ? "left" : "right",
                      nullptr);
}

PushButton SinkingButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, Color color, const std::string& key, const std::string& icon) {
    RectTransform& rt = Box(name, parent, anchor, kMiddle, position, size);
    Button& button = ButtonFace(rt, color);

    // The label (and icon) sit on one child that sinks while the button is held.
    RectTransform& face = Fill("Face", rt);
    // On a button 500 x 150 the icon is 69 wide from 30 to 99, the label starts at 105 and is 365
    // wide, which leaves 30 at the right, and the text size is 54. Without an icon the label
    // starts at 30.
    const float iconSize = size.y * 0.46f;
    const float labelLeft = icon.empty() ? 30 : 36 + iconSize;
    if (!icon.empty()) {
        RectTransform& iconRect = Box("Icon", face, {0, 0.5f}, {0, 0.5f}, {30, 5}, {iconSize, iconSize});
        Decoration(iconRect, "Icons/" + icon, Color::white);
    }
    RectTransform& labelRect =
        Box("Label", face, {0, 0.5f}, {0, 0.5f}, {labelLeft, 5}, {size.x - labelLeft - 30, size.y - 40});
    const int fontSize = static_cast<int>(size.y * 0.36f);
    // An empty key gives a plain label, whose text the caller sets through the returned struct; it
    // gets no TextLocalization.
    Text& label =
        key.empty() ? Label(labelRect, "", fontSize, Color::white, TextAnchor::MiddleCenter, {.minSize = 20})
                    : LocalizedLabel(labelRect, key, fontSize, Color::white, TextAnchor::MiddleCenter,
                                     {.minSize = 20});

    auto& push = rt.gameObject().AddComponent<ButtonPushScript>();
    push.normalButtonSprite = GameSprites::Get("Sprites/Button");
    push.pushedButtonSprite = GameSprites::Get("Sprites/ButtonPressed");
    push.disabledButtonSprite = GameSprites::Get("Sprites/ButtonPressed");
    // Only the Face child is listed: icon and label are its children and sink with it.
    push.objectsToOffset.emplace_back(face);
    return {&rt.gameObject(), &button, &push, &label};
}

// ---- Cards, windows and panels ----

RectTransform& Card(Transform& page, const std::string& name, float top, float height) {
    // The shadow is created first so that it lies under the card. It reaches 20 past the card on
    // each side, 22 above it and 30 below, since it is 24 narrower than the page where the card is
    // 64 narrower.
    RectTransform& shadow =
        Box(name + "Shadow", page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top + 22}, {-24, height + 52});
    Decoration(shadow, "Sprites/Shadow", Color{1, 1, 1, 0.5f}, true);
    RectTransform& card = Box(name, page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * kCardInset, height});
    Decoration(card, "Sprites/PanelShade", kCream, true);
    return card;
}

GameObject& Window(Transform& root, const std::string& name, const std::string& titleKey, Color accent,
                   glm::vec2 cardSize, float cardY) {
    RectTransform& card = Modal(root, name, "Panel", cardSize, cardY);
    // An empty key leaves the heading out, and the whole card is free for the caller.
    if (!titleKey.empty()) {
        RectTransform& heading = Top("Title", card, {0, -50}, {cardSize.x - 100, 120});
        LocalizedLabel(heading, titleKey, kTitleSize, accent, TextAnchor::MiddleCenter, {.minSize = 36});
    }
    // Hands back the whole window with its backdrop, so that showing or hiding it covers both; the
    // card is its child "Panel".
    return card.parent()->gameObject();
}

GameObject& Panel(Transform& root, const std::string& name, const std::string& titleKey,
                  const std::function<void()>& onClose, float cardHeight) {
    RectTransform& card = Modal(root, name, "Card", {980, cardHeight}, -20);
    // The title keeps clear of the close button on both sides, so it stays centred; a long one wraps onto a
    // second line before it shrinks.
    LocalizedLabel(Top("Title", card, {0, -34}, {620, 150}), titleKey, kTitleSize, kInk);
    // The title's box covers 180 to 800 of the card's 980 and this button 825 to 955, so the two
    // stay 25 apart however long the translation is.
    IconButton("Close", card, {1, 1}, {-90, -100}, 130, kRed, "close", onClose);
    GameObject& panel = card.parent()->gameObject();
    panel.AddComponent<Animator>().SetController(OfficeAnimations::Panel());
    // Starts hidden; the owner activates it when it is wanted.
    panel.SetActive(false);
    return panel;
}

GameObject& WaitLayer(Transform& root, const std::string& name, const std::string& key,
                      const std::string& icon) {
    RectTransform& layer = Fill(name, root);
    Shade(layer, kWaitShade); // takes every touch meanwhile
    // With an icon the card is 40 higher, the icon hangs from its top and the text stands on its
    // bottom; without one the text is in the middle.
    RectTransform& card = Centered("Card", layer, {0, 0}, {760, icon.empty() ? 260.0f : 300.0f});
    Picture(card, "Sprites/PanelShade", kCream, true);
    if (icon.empty()) {
        LocalizedLabel(Centered("Text", card, {0, 0}, {700, 120}), key, 54, kInk);
    } else {
        Icon(card, {0.5f, 1}, {0, -95}, 110, icon, kOrange);
        LocalizedLabel(Box("Text", card, {0.5f, 0}, {0.5f, 0}, {0, 40}, {700, 100}), key, 54, kInk);
    }
    // Hidden until a wait begins. The whole layer is switched, so the shade that holds back
    // touches comes and goes with the card.
    layer.gameObject().SetActive(false);
    return layer.gameObject();
}

PagePanel MakePagePanel(Transform* parent, const std::string& name, const std::string& titleKey,
                        const std::string& icon, bool withMoney) {
    // Built before anything else here, because the pictures below are looked up by name.
    GameSprites::Build();
    GameObject& root = GameObject::CreateWith<RectTransform>(name);
    auto& rootRect = static_cast<RectTransform&>(root.transform());
    if (parent) {
        // Inside the office's canvas, over its main screen, scaled with it.
        rootRect.SetParent(parent, false);
        rootRect.Stretch();
    } else {
        // Standing alone, the panel needs a canvas, a drawing order and a scaler of its own;
        // inside a parent it takes all three from the canvas around it.
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetSortingOrder(SortingOrders::kPanel);
        root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
        root.AddComponent<CanvasRescale>().tabletMatch = 1;
    }
    root.AddComponent<CanvasGroup>();
    root.AddComponent<Animator>().SetController(OfficeAnimations::PagePanel());

    // Not a touch target: a finger on the page outside its buttons is a swipe of the paged screens.
    // Flat, so that words in colour keep their contrast down to the page's bottom.
    RectTransform& background = Fill("Background", rootRect);
    if (parent) SafeArea::Add(background, SafeArea::Mode::Bleed);
    Decoration(background, "Sprites/White", kPage);

    RectTransform& header = Box("Header", rootRect, {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-48, 150});
    Decoration(header, "Sprites/Button", kOrange, true);
    Decoration(Box("Icon", header, {0, 0.5f}, {0, 0.5f}, {36, 6}, {86, 86}), icon, Color::white);
    RectTransform& title = Fill("Title", header);
    // The left inset of 140 clears the icon, which ends at 122. On the right, 500 clears the money
    // box, whose far side is 480 from the edge, and 160 clears the close button, which reaches
    // 138.
    title.Stretch({140, 22, withMoney ? 500 : 160, 10});
    LocalizedLabel(title, titleKey, kHeaderSize, Color::white, TextAnchor::MiddleLeft);

    PagePanel panel;
    panel.root = &root;
    if (withMoney) {
        RectTransform& money = Box("Money", header, {1, 0.5f}, {1, 0.5f}, {-160, 6}, {320, 90});
        // Dark, so that the white amount and the yellow coin stand out on the orange header.
        Picture(money, "Sprites/Panel", Color{kNavy.r, kNavy.g, kNavy.b, 0.85f}, true)
            .SetPixelsPerUnitMultiplier(1.5f);
        Decoration(Box("Coin", money, {0, 0.5f}, kMiddle, {46, 0}, {60, 60}), "Icons/coin", kYellow);
        RectTransform& amount = Box("Amount", money, {0, 0}, {1, 1}, kMiddle, {30, 0}, {-100, 0});
        // Set only when money is shown; otherwise the field keeps the default it has in PagePanel.
        // The amount starts empty and is for the owner to write.
        panel.money = &Label(amount, "", 44, Color::white, TextAnchor::MiddleRight);
    }
    RectTransform& close = Box("CloseButton", header, {1, 0.5f}, {1, 0.5f}, {-28, 6}, {110, 110});
    // A darker disc, so that the white cross keeps its contrast on the orange.
    Image& face = Picture(close, "Sprites/Circle", Color{0, 0, 0, 0.22f});
    Button& closeButton = close.gameObject().AddComponent<Button>();
    closeButton.SetTargetGraphic(&face);
    Icon(close, kMiddle, {0, 0}, 64, "close");
    // Nothing is subscribed here, so closing the panel is up to the caller.
    panel.closeButton = &closeButton;

    // The page fills the screen below the header; the show animation lifts it into this place.
    panel.page = &Box("Page", rootRect, {0, 0}, {1, 1}, {0.5f, 1}, {0, -170}, {0, -170});
    // The page is stretched across and pivoted at its middle, so on a wide screen it narrows
    // evenly from both sides. The header is not inside it and keeps its full width.
    panel.page->gameObject().AddComponent<ColumnWidth>();
    return panel;
}

// ---- Bars ----

FillBar& Bar(RectTransform& frame, Color fill, Color frameColor, float inset) {
    Decoration(frame, "Sprites/BarFrame", frameColor, true);
    // The frame needs a fixed size, as sizeDelta is read as its real one: 936 x 44 with an inset
    // of 6 leaves 924 x 32 for the mask and the fill.
    const glm::vec2 inner = frame.sizeDelta() - glm::vec2(2 * inset);
    // The fill slides inside the mask: at x = 0 it is fully shown, a whole width to the left it is hidden.
    RectTransform& mask = Centered("Mask", frame, {0, 0}, inner);
    mask.gameObject().AddComponent<RectMask2D>();
    RectTransform& fillRect = Centered("Fill", mask, {0, 0}, inner);
    Decoration(fillRect, "Sprites/BarFill", fill, true);
    // The script sits on the fill, the part that moves, so its object is neither the frame nor the
    // mask.
    return fillRect.gameObject().AddComponent<FillBar>();
}

// The fill is moved by its local position, which counts from the mask's centre, so the mask is centred; it
// starts halfway into the cap, which keeps the bar round at its start.
FillBar& RoundedBar(RectTransform& frame, Color fillColor, bool vertical) {
    Decoration(frame, "Sprites/BarFrame", Color::white, true);
    const float inset = kBarInset;
    // Takes the laid out size and not sizeDelta, so a stretched frame works as well, provided its
    // parents have their sizes already.
    const glm::vec2 inner = frame.size() - glm::vec2(2 * inset);
    const float thickness = vertical ? inner.x : inner.y;
    RectTransform& cap =
        vertical ? Box("FillStart", frame, {0.5f, 0}, {0.5f, 0}, {0, inset}, {thickness, thickness})
                 : Box("FillStart", frame, {0, 0.5f}, {0, 0.5f}, {inset, 0}, {thickness, thickness});
    Decoration(cap, "Sprites/BarFill", fillColor, true);
    // The track is shorter than the inside by half a cap, and its centre is moved by a quarter of
    // one. For a 950 x 64 frame with an inset of 6 the inside is 938 x 52 and the track 912;
    // shifted by 13, it starts in the cap's middle and ends flush with the inside's right edge.
    const glm::vec2 track = vertical ? glm::vec2(thickness, inner.y - thickness / 2)
                                     : glm::vec2(inner.x - thickness / 2, thickness);
    const glm::vec2 trackCentre = vertical ? glm::vec2(0, thickness / 4) : glm::vec2(thickness / 4, 0);
    // Both rectangles' local positions must count from the frame's and the mask's centres.
    RectTransform& mask = Centered("Mask", frame, trackCentre, track);
    mask.gameObject().AddComponent<RectMask2D>();
    RectTransform& fill = Centered("Fill", mask, {0, 0}, track);
    Decoration(fill, "Sprites/BarFill", fillColor, true);
    FillBar& bar = fill.gameObject().AddComponent<FillBar>();
    // Empty until its owner fills it.
    fill.SetAnchoredPosition(vertical ? glm::vec2(0, -track.y) : glm::vec2(-track.x, 0));
    return bar;
}

FillBar& ValueRow(Transform& parent, const std::string& name, const std::string& captionKey, float top,
                  Color color, Text** value) {
    // Fixed sizes: the fill bar measures its image when it wakes, before the screen has laid out the card.
    RectTransform& row = Top(name, parent, {0, -top}, {kRowWidth, 110});
    // Caption and value overlap between 60% and 70% of the row. One is set to the left and the
    // other to the right, so either may use that strip when its own text is long.
    RectTransform& caption = Box("Caption", row, {0, 1}, {0.7f, 1}, {0, 1}, {0, 0}, {0, 50});
    LocalizedLabel(caption, captionKey, kCaptionSize, kMuted, TextAnchor::MiddleLeft);
    RectTransform& amount = Box("Value", row, {0.6f, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 50});
    Text& label = Label(amount, "", 42, kInk, TextAnchor::MiddleRight);
    if (value) *value = &label;
    // The texts take the top 50 of the row's 110 and the bar the bottom 44, which leaves 16
    // between them.
    return Bar(Box("Bar", row, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kRowWidth, 44}), color);
}

// ---- Paged pictures ----

Previews MakePreviews(Transform& parent, glm::vec2 position, glm::vec2 size, const std::string& placeholder,
                      Color back) {
    RectTransform& frame = Top("PreviewFrame", parent, position, size);
    Decoration(frame, "Sprites/Panel", back, true);
    frame.gameObject().AddComponent<RectMask2D>();
    Previews previews;
    previews.frame = &frame;
    // Both pictures get the same box in the middle of the frame, 80% of its height and one and a
    // half times as wide as high: a frame 400 high gives 480 x 320. What passes the frame's edge
    // is cut off by its mask.
    auto make = [&](const char* name) {
        RectTransform& rt = Centered(name, frame, {0, 0}, {size.y * 0.8f * 1.5f, size.y * 0.8f});
        Image& image = Decoration(rt, placeholder, Color::white);
        image.SetPreserveAspect(true);
        auto& script = rt.gameObject().AddComponent<UpgradePreviewScript>();
        script.image = image;
        return &script;
    };
    previews.previous = make("PrevPreview");
    // Created second, so the current picture lies over the previous one.
    previews.current = make("CurrPreview");
    return previews;
}

RectTransform& DotsParent(Transform& page, float dotsTop) {
    // An anchor without size: the dots placed inside count from this point and not from the page's
    // corner. A dotsTop of 1200 puts it 250 below the page's top.
    RectTransform& anchor = Top("DotsRow", page, {0, -dotsTop + 950}, {0, 0});
    return Centered("Dots", anchor, {0, 0}, {50, 50});
}

// ---- Sounds ----

AudioSource& Sound(GameObject& object, const char* clip, bool loop) {
    auto& source = object.AddComponent<AudioSource>();
    // Silent until told to play, so building a screen makes no noise. Each call adds another
    // source, so one object can carry several sounds.
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    source.SetClip(Resources::LoadAsset<AudioClip>(clip));
    return source;
}

} // namespace UiKit
