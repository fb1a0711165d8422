/*
 * Builds one portrait page of sample widgets when the scene is loaded: a header and four cards,
 * each filled by its own Build function from the boxes, pictures and labels of UiKit. Register
 * supplies the scene builder, which makes the sprites first, then the canvas, then a page object
 * that carries all the cards so that one animation can show them together. Positions are fixed
 * numbers counted from a card's top left corner, with y going down as negative values. Apart from
 * the character counter, which follows the input field, the widgets have no game logic behind
 * them.
 */
#include "content/tools/UiGallery.h"

#include <memory>
#include <string>

#include "content/sprites/FlagPainter.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/CanvasRescale.h"

namespace UiGallery {

namespace {
using namespace UiKit;

// The gallery's labels are regular unless asked otherwise, and keep their size.
Text& Caption(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment,
              FontStyle style = FontStyle::Normal) {
    return Label(rt, text, size, color, alignment, {.bold = style == FontStyle::Bold, .fit = false});
}

// A card of the kit with a title, stretched across the screen.
RectTransform& TitledCard(Transform& root, const std::string& name, const std::string& title, float top,
                          float height) {
    RectTransform& card = Card(root, name, top, height);
    // The title is a child of the card, so its offset counts from the card's corner and it moves
    // along when the card's top changes.
    Caption(TopLeft("Title", card, {40, -24}, {900, 56}), title, 38, kInk, TextAnchor::MiddleLeft,
            FontStyle::Bold);
    return card;
}

Button& MakeButton(Transform& parent, const std::string& name, const std::string& text, glm::vec2 position,
                   glm::vec2 size, Color color) {
    RectTransform& rt = TopLeft(name, parent, position, size);
    Button& button = ButtonFace(rt, color);
    RectTransform& label = Box("Label", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 5}, {-24, -12});
    Label(label, text, 40, Color::white, TextAnchor::MiddleCenter, {.minSize = 20});
    return button;
}

Toggle& MakeToggle(Transform& parent, const std::string& name, const std::string& text, glm::vec2 position,
                   bool on) {
    // The toggle is 300 wide with a 72 square box at its left. The label is the full width less
    // 100, shifted right by 50, so it runs from 100 to 300 and starts 28 clear of the box.
    RectTransform& rt = TopLeft(name, parent, position, {300, 72});
    Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
    RectTransform& box = Box("Box", rt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {72, 72});
    Image& boxImage = Picture(box, "Sprites/Panel", *Color::FromHex("#efe9e1"), true);
    boxImage.SetPixelsPerUnitMultiplier(2);
    // The box is the graphic that reacts to presses, while the check mark set below is the one
    // that shows the on state.
    toggle.SetTargetGraphic(&boxImage);
    RectTransform& check = Box("Check", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Image& mark = Picture(check, "Icons/check", kGreen);
    mark.SetRaycastTarget(false);
    toggle.SetGraphic(&mark);
    // Sets the starting state without raising the change event, since this is no choice of the
    // player's.
    toggle.SetIsOnWithoutNotify(on);
    RectTransform& label = Box("Label", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0});
    Caption(label, text, 36, kInk, TextAnchor::MiddleLeft);
    return toggle;
}

void BuildControls(Transform& root) {
    RectTransform& card = TitledCard(root, "Controls", "Buttons, toggles, fields, bars", 196, 610);
    MakeButton(card, "Deliver", Utf8::Encode(U"\uf0d1  Deliver"), {40, -100}, {320, 120}, kGreen);
    MakeButton(card, "Upgrade", Utf8::Encode(U"\uf148  Upgrade"), {376, -100}, {320, 120}, kYellow);
    Button& locked =
        MakeButton(card, "Locked", Utf8::Encode(U"\uf023  Locked"), {712, -100}, {280, 120}, kRed);
    // Switched off on purpose, to show how a button looks when it cannot be pressed.
    locked.SetInteractable(false);

    MakeToggle(card, "SoundToggle", "Sound", {40, -250}, true);
    MakeToggle(card, "MusicToggle", "Music", {360, -250}, false);
    RectTransform& tag = TopLeft("Pill", card, {680, -252}, {300, 68});
    Picture(tag, "Sprites/Panel", *Color::FromHex("#fff1e0"), true).SetPixelsPerUnitMultiplier(1.2f);
    RectTransform& tagText = Box("Text", tag, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    Caption(tagText, Utf8::Encode(U"\uf06d  x3 Drift!"), 34, kOrange, TextAnchor::MiddleCenter,
            FontStyle::Bold);

    // An input field with its character counter.
    RectTransform& field = TopLeft("NameField", card, {40, -350}, {700, 96});
    Picture(field, "Sprites/Panel", *Color::FromHex("#f4f0ea"), true).SetPixelsPerUnitMultiplier(1.5f);
    InputField& input = field.gameObject().AddComponent<InputField>();
    RectTransform& textRect = Box("Text", field, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, -20});
    Text& typed = Caption(textRect, "", 36, kInk, TextAnchor::MiddleLeft);
    // One line that runs on sideways: a long entry must not wrap inside a field only 96 high.
    typed.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    RectTransform& hintRect = Box("Placeholder", field, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, -20});
    Text& hint = Caption(hintRect, "Tell us what you think...", 36, kMuted, TextAnchor::MiddleLeft);
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);
    // The same 500 is written in the counter's first text and in the callback below; all three
    // must change together.
    input.SetCharacterLimit(500);
    RectTransform& counter = TopLeft("Counter", card, {760, -350}, {230, 96});
    Text& count = Caption(counter, "0/500", 34, kMuted, TextAnchor::MiddleRight);
    // The callback holds its own Ref rather than a plain reference, and tests it before use,
    // because the label may be destroyed while the field can still raise the event.
    Ref<Text> countRef(count);
    input.onValueChanged().Subscribe([countRef](const std::string& text) {
        // Counted with Utf8::Length instead of the string's size, as a Cyrillic letter takes two
        // bytes and a Japanese one three.
        if (countRef) countRef->SetText(std::to_string(Utf8::Length(text)) + "/500");
    });

    // An experience bar: the fill is moved, not resized, behind its frame's mask. The mask is square, so it
    // starts in the middle of a round cap drawn beneath it: the moving fill covers the cap's right half, and
    // the bar is round at both ends however far it is filled.
    RectTransform& frame = TopLeft("ExpBar", card, {40, -480}, {950, 64});
    Picture(frame, "Sprites/BarFrame", Color::white, true);
    // With these numbers the cap is 52 wide and the track is 950 - 12 - 26 = 912.
    const float inset = 6, capWidth = 64 - 2 * inset, track = 950 - 2 * inset - capWidth / 2;
    RectTransform& cap =
        Box("FillStart", frame, {0, 0}, {0, 1}, {0, 0.5f}, {inset, 0}, {capWidth, -2 * inset});
    Picture(cap, "Sprites/BarFill", kBlue, true);
    // Pinned 6 from the frame's right end and 912 wide, the mask starts at 950 - 6 - 912 = 32,
    // which is the middle of the cap (6 + 26).
    RectTransform& mask =
        Box("Mask", frame, {0, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {-(950 - track), -2 * inset});
    mask.gameObject().AddComponent<RectMask2D>();
    RectTransform& fill = Box("Fill", mask, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {track, 0});
    Picture(fill, "Sprites/BarFill", kBlue, true);
    // Shifts the fill left by 35% of the track, 319.2 units, so that 65% stays visible and agrees
    // with the 650 of 1 000 in the text. The shift is added to the present local x, because the
    // fill hangs from the mask's left edge while local positions count from the mask's pivot at
    // its right.
    fill.SetLocalPosition({-(track - 0.65f * track) + fill.localPosition().x, 0, 0});
    RectTransform& barText = Box("Text", frame, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {0, 0});
    Text& barLabel = Caption(barText, "Level 7   650 / 1 000", 32, Color::white, TextAnchor::MiddleCenter,
                             FontStyle::Bold);
    (void)barLabel;
    RectTransform& small = TopLeft("Hint", card, {40, -560}, {950, 44});
    Caption(small,
            "<color=#2e9e48>+1 250</color> coins, <color=#e5533d>-50%</color> cargo health, " +
                Utf8::Encode(U"\uf005") + " 3 stars",
            30, kMuted, TextAnchor::MiddleLeft);
}

void BuildLanguages(Transform& root) {
    RectTransform& card = TitledCard(root, "Languages", "Texts in every script", 830, 392);
    struct Line {
        const char* flag;
        const char* text;
    };
    // The flag code serves twice: it picks the picture under "Flags/" and makes the object names
    // distinct. The loop below counts to 4, so a new line here needs a new bound there and a
    // taller card, as the last flag already ends at 360 of 392.
    const Line lines[] = {
        {"en", "Deliver fresh tofu down the mountain road!"},
        {"ru", "Доставьте свежий тофу по горной дороге!"},
        {"jp", "山道を下って新鮮な豆腐を届けよう！"},
        {"kr", "산길을 따라 신선한 두부를 배달하세요!"},
    };
    for (int i = 0; i < 4; ++i) {
        RectTransform& flag =
            TopLeft(std::string("Flag") + lines[i].flag, card, {40, -100.0f - i * 68}, {84, 56});
        Picture(flag, std::string("Flags/") + lines[i].flag, Color::white).SetRaycastTarget(false);
        RectTransform& text =
            TopLeft(std::string("Text") + lines[i].flag, card, {146, -96.0f - i * 68}, {840, 64});
        Text& label = Caption(text, lines[i].text, 36, kInk, TextAnchor::MiddleLeft);
        // Caption turns fitting off; it is turned on again here so that a long sentence shrinks
        // from 36 down to 20 at the least to stay within its 840 units.
        label.SetResizeTextForBestFit(true);
        label.SetResizeTextMinSize(20);
        label.SetResizeTextMaxSize(36);
    }
}

void BuildFlags(Transform& root) {
    RectTransform& card = TitledCard(root, "Flags", "One flag per language", 1248, 296);
    const auto& codes = FlagPainter::Codes();
    for (size_t i = 0; i < codes.size(); ++i) {
        // Nine flags to a row, by remainder and whole division: index 10 falls in column 1 of row
        // 1, at x = 146 and y = -186. A flag and the code beneath it take 92 of the 94 units
        // between rows.
        float x = 40 + static_cast<float>(i % 9) * 106, y = -92 - static_cast<float>(i / 9) * 94;
        RectTransform& flag = TopLeft("Flag" + codes[i], card, {x, y}, {90, 60});
        Picture(flag, "Flags/" + codes[i], Color::white).SetRaycastTarget(false);
        RectTransform& code = TopLeft("Code" + codes[i], card, {x, y - 60}, {90, 32});
        Caption(code, codes[i], 24, kMuted, TextAnchor::MiddleCenter);
    }
}

void BuildListAndIcons(Transform& root) {
    RectTransform& card = TitledCard(root, "ListAndIcons", "A scrolling list and the icons", 1570, 330);
    // The list: a masked viewport, content stacked by a layout group, a scroll bar beside it.
    RectTransform& view = TopLeft("List", card, {40, -92}, {420, 208});
    Picture(view, "Sprites/Panel", *Color::FromHex("#f4f0ea"), true).SetPixelsPerUnitMultiplier(2);
    view.gameObject().AddComponent<RectMask2D>();
    // Anchored and pivoted at its top edge, the content grows downwards as its height is set, and
    // the first row stays at the top of the viewport.
    RectTransform& content = Box("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    VerticalLayoutGroup& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({12, 12, 12, 12});
    group.SetSpacing(8);
    // Takes the height from the layout group: nine rows of 64, eight gaps of 8 and 24 of padding
    // make 664, far more than the 208 of the viewport, so there is something to scroll.
    content.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 1; i <= 9; ++i) {
        RectTransform& row =
            Box("Row" + std::to_string(i), content, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Picture(row, "Sprites/Panel", i % 2 ? Color::white : *Color::FromHex("#fff1e0"), true)
            .SetPixelsPerUnitMultiplier(2.5f);
        // The row's box is created with no size of its own; this preferred height is what the
        // layout group and the content's height are worked out from.
        row.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(64);
        row.gameObject().AddComponent<Button>();
        RectTransform& label = Box("Label", row, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, 0});
        Caption(label,
                Utf8::Encode(U"\uf0d1  Mission ") + std::to_string(i) + "   " + std::to_string(i * 150) +
                    " m",
                30, kInk, TextAnchor::MiddleLeft);
    }
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    RectTransform& track = TopLeft("Scrollbar", card, {470, -92}, {22, 208});
    Picture(track, "Sprites/Panel", Color{0, 0, 0, 0.08f}, true).SetPixelsPerUnitMultiplier(4);
    Scrollbar& bar = track.gameObject().AddComponent<Scrollbar>();
    RectTransform& area = Box("SlidingArea", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& handle = Box("Handle", area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& handleImage = Picture(handle, "Sprites/Panel", kOrange, true);
    handleImage.SetPixelsPerUnitMultiplier(4);
    bar.SetTargetGraphic(&handleImage);
    bar.SetHandleRect(&handle);
    // Joins the two once the content and the handle are in place, so that the bar goes with the
    // list's position.
    scroll.SetVerticalScrollbar(&bar);

    // The icons, tinted in turn.
    const auto& icons = GameSprites::IconNames();
    // Five tints against ten icons a row, so each column keeps one colour all the way down. The
    // remainder below must match the length of this array.
    const Color tints[] = {kOrange, kGreen, kBlue, kRed, kInk};
    for (size_t i = 0; i < icons.size(); ++i) {
        // Index 23 falls in column 3 of row 2, at x = 661 and y = -208. The last column ends at
        // 987, inside the card.
        float x = 520 + static_cast<float>(i % 10) * 47, y = -100 - static_cast<float>(i / 10) * 54;
        RectTransform& icon = TopLeft("Icon" + icons[i], card, {x, y}, {44, 44});
        Picture(icon, "Icons/" + icons[i], tints[i % 5]).SetRaycastTarget(false);
    }
}

void BuildHeader(Transform& root) {
    // The same offset and size as the header of UiKit's MakePagePanel, so the two look alike.
    RectTransform& bar = Box("Header", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-48, 150});
    Picture(bar, "Sprites/Button", kOrange, true);
    RectTransform& title = Box("Title", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 6}, {-80, 0});
    Caption(title, "Soy Road", 64, Color::white, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& money = Box("Money", bar, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 6}, {360, 80});
    Picture(money, "Sprites/Panel", Color{1, 1, 1, 0.25f}, true).SetPixelsPerUnitMultiplier(1.5f);
    RectTransform& amount = Box("Amount", money, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {-40, 0});
    // A no-break space parts the thousands, so the amount cannot be split over two lines there.
    Caption(amount, "12\u00A0345", 44, Color::white, TextAnchor::MiddleRight, FontStyle::Bold);
    // The pivot is the coin's middle, so the pulse below swells it evenly instead of pushing it to
    // one side.
    RectTransform& coin = Box("Coin", money, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {60, 60});
    Picture(coin, "Icons/coin", *Color::FromHex("#ffe066")).SetRaycastTarget(false);

    // The coin pulses, played by state name like every animated widget of the game.
    auto pulse = std::make_shared<AnimationClip>("CoinPulse", 1.2f, true);
    // The keys find their target by the child name "Coin" under the object that holds the
    // Animator, so renaming that box would stop the pulse. The scale ends at the 1 it began with,
    // which keeps the loop from jumping every 1.2 seconds.
    pulse->KeyScale("Coin", 0, 1, Ease::InOutQuad)
        .KeyScale("Coin", 0.6f, 1.15f, Ease::InOutQuad)
        .KeyScale("Coin", 1.2f, 1);
    auto controller = std::make_shared<AnimatorController>("Money");
    controller->AddState("CoinPulse", pulse);
    money.gameObject().AddComponent<Animator>().SetController(controller);
}
} // namespace

void Register() {
    SceneManager::RegisterScene(sceneName, [](Scene&) {
        // Must come before the first picture, because the kit looks sprites up by name as it
        // builds.
        GameSprites::Build();
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("GalleryCanvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
        // Wide screens fit the height, so the portrait layout stays whole on a tablet.
        canvasObject.AddComponent<CanvasRescale>().tabletMatch = 1;
        Transform& root = canvasObject.transform();
        RectTransform& background = Box("Background", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Picture(background, "Sprites/GradientVertical", kPage).SetRaycastTarget(false);

        // Everything but the background fades and slides in with the canvas's show animation.
        RectTransform& page = Box("Page", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The alpha keys of the show animation need this group: it fades the page and all its
        // children as one.
        page.gameObject().AddComponent<CanvasGroup>();
        // The cards' tops are fixed and follow one another: the header ends at 178, the cards
        // start at 196, 830, 1248 and 1570, and the last one ends at 1900 of the 1920 reference
        // height. A taller card means moving those below it.
        BuildHeader(page);
        BuildControls(page);
        BuildLanguages(page);
        BuildFlags(page);
        BuildListAndIcons(page);
        // Over 0.35 seconds the page goes from clear to opaque while it rises 60 units into place.
        auto show = std::make_shared<AnimationClip>("UICanvasShow", 0.35f);
        show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.35f, 1);
        show->KeyAnchoredPosition("", 0, {0, -60}, Ease::OutCubic).KeyAnchoredPosition("", 0.35f, {0, 0});
        auto controller = std::make_shared<AnimatorController>("Page");
        controller->AddState("UICanvasShow", show);
        page.gameObject().AddComponent<Animator>().SetController(controller);
    });
}

} // namespace UiGallery
