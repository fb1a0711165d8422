/*
 * Builds the language screen: a scrolling list with one row for each flag code and a button for
 * helping with the translation. Build makes the panel, and Row makes each entry and returns a
 * selector, which joins the screen's languageList. A press on a row passes its code to the
 * CanvasLanguage component. AddTo binds the close button, registers the panel with the office and
 * puts the flag component on the settings' language button, so the settings must exist by then.
 */
#include "content/office/LanguagePanel.h"

#include <string>

#include "content/office/OfficeSceneContext.h"
#include "content/sprites/FlagPainter.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "office/CanvasLanguage.h"
#include "office/SettingLanguageButtonImage.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/AudioManager.h"
#include "state/TextLocalization.h"

namespace LanguagePanel {

using namespace UiKit;

namespace {
constexpr float kListTop = 30;
constexpr float kListHeight = 1440;
constexpr float kRowHeight = 132;

// One row: the flag, the language's own name and the switch; the whole row is the button.
CanvasLanguage::LanguageSelector Row(RectTransform& content, const std::string& code,
                                     CanvasLanguage& screen) {
    // Width and position stay at zero here, since the content's layout group arranges the rows;
    // the LayoutElement below tells it the height.
    RectTransform& row = Box("Lang_" + code, content, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, kRowHeight});
    Image& face = Picture(row, "Sprites/Panel", Color::white, true);
    face.SetPixelsPerUnitMultiplier(1.6f);
    row.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(kRowHeight);
    Button& button = row.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);

    // A thin grey edge keeps white flag fields apart from the white row.
    RectTransform& edge = Box("FlagEdge", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {29, 0}, {126, 86});
    Picture(edge, "Sprites/White", Color::FromBytes(220, 212, 204)).SetRaycastTarget(false);
    RectTransform& flag = Box("Flag", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {32, 0}, {120, 80});
    Image& flagImage = Picture(flag, "Flags/" + code, Color::white);
    flagImage.SetRaycastTarget(false);
    RectTransform& name = Fill("Name", row);
    // The flag ends at 152 and the switch takes the last 120 units, so the name keeps 32 free on
    // the left and 30 on the right.
    name.Stretch({184, 10, 150, 10});
    Text& label = Label(name, "", 50, kInk, TextAnchor::MiddleLeft, {.bold = false});

    RectTransform& box = Box("Toggle", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-36, 0}, {84, 84});
    Image& boxImage = Picture(box, "Sprites/Circle", Color::FromBytes(239, 233, 225));
    // With raycasts off, a press on the switch reaches the row's button behind it.
    boxImage.SetRaycastTarget(false);
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.SetInteractable(false); // the row chooses; the switch only shows the choice
    RectTransform& check = Box("Check", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Image& mark = Picture(check, "Icons/check", kGreen);
    mark.SetRaycastTarget(false);
    toggle.SetGraphic(&mark);

    // code is a reference parameter, so the handler captures a copy of the string, which it still
    // needs long after Row has returned.
    button.onClick().Subscribe([s = Ref<CanvasLanguage>(screen), code] {
        AudioManager::PlayButonClick();
        if (s) s->ChangeLang(code);
    });

    CanvasLanguage::LanguageSelector selector;
    selector.name = code;
    selector.langImage = GameSprites::Get("Flags/" + code);
    selector.toggle = toggle;
    selector.textName = label;
    selector.langGroup = row.gameObject();
    return selector;
}
} // namespace

Parts Build(Transform* parent) {
    PagePanel panel = MakePagePanel(parent, "CanvasLanguage", "LANGUAGE", "Icons/globe", false);
    RectTransform& page = *panel.page;
    auto& screen = panel.root->AddComponent<CanvasLanguage>();

    // The list: a masked viewport over the rows stacked by a layout group, the scroll bar beside it.
    RectTransform& card = Card(page, "ListCard", kListTop, kListHeight);
    // The list grows with the page on tall phones, and the button stays at the page's foot, so no empty
    // third is left below them.
    const float bottom = 1750 - kListTop - kListHeight; // the page's height on a 9:16 phone
    // The anchors span the page, so the size is what gets subtracted from it: a page of 1750 gives
    // a card of 1750 - 310 = 1440, one of 2000 gives 1690.
    card.Place({0, 0}, {1, 1}, {0.5f, 1}, {0, -kListTop}, {-2 * kCardInset, -(kListTop + bottom)});
    // The shadow is a separate object found by its name and has to be stretched in the same way.
    // It starts 22 above the card and ends 30 below it; if it isn't found, the card is still
    // placed.
    if (auto* shadow = static_cast<RectTransform*>(page.Find("ListCardShadow")))
        shadow->Place({0, 0}, {1, 1}, {0.5f, 1}, {0, -kListTop + 22},
                      {-24, -(kListTop - 22) - (bottom - 30)});
    // A width reduced by 92 and a shift of -22 leave 24 free on the left and 68 on the right. The
    // scroll bar fills 24 to 50 of the right margin.
    RectTransform& view = Box("Viewport", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-22, 0}, {-92, -40});
    Picture(view, "Sprites/White", Color{1, 1, 1, 0}).SetRaycastTarget(true); // catches drags between rows
    view.gameObject().AddComponent<RectMask2D>();
    // Anchored and pivoted at the top, the content grows downward as rows are added.
    RectTransform& content = Box("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    VerticalLayoutGroup& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({12, 12, 12, 12});
    group.SetSpacing(12);
    // The fitter takes its height from the rows, the spacing and the padding: ten rows need 10 *
    // 132 + 9 * 12 + 24 = 1452.
    content.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    // The rows and the entries of languageList follow the order of the codes.
    for (const std::string& code : FlagPainter::Codes())
        screen.languageList.push_back(Row(content, code, screen));
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);

    RectTransform& track = Box("Scrollbar", card, {1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {26, -60});
    Picture(track, "Sprites/Panel", Color{0, 0, 0, 0.08f}, true).SetPixelsPerUnitMultiplier(4);
    Scrollbar& bar = track.gameObject().AddComponent<Scrollbar>();
    RectTransform& area = Fill("SlidingArea", track);
    RectTransform& handle = Fill("Handle", area);
    Image& handleImage = Picture(handle, "Sprites/Panel", kOrange, true);
    handleImage.SetPixelsPerUnitMultiplier(4);
    bar.SetTargetGraphic(&handleImage);
    bar.SetHandleRect(&handle);
    scroll.SetVerticalScrollbar(&bar);
    screen.langLayout = content;
    screen.scrollBar = bar;

    // The way to the translation project.
    Text* helpLabel = nullptr;
    Button& help =
        WideButton(page, "HelpTranslate", {0, -(kListTop + kListHeight + 50)}, {700, 150}, kBlue, &helpLabel);
    // This replaces the position given above, measured from the top, with one measured from the
    // page's foot. The centre is at 280 / 2 + 15 = 155, so the button fills 80 to 230 and stays 50
    // below the card at any page height. On a page of 1750 both positions agree.
    static_cast<RectTransform&>(help.transform())
        .Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, bottom / 2 + 15}, {700, 150});
    helpLabel->gameObject().AddComponent<TextLocalization>().text = "HELP_TRANSLATE";
    helpLabel->SetFontSize(46);
    helpLabel->SetResizeTextMaxSize(46);
    help.onClick().Subscribe([s = Ref<CanvasLanguage>(screen)] {
        AudioManager::PlayButonClick();
        if (s) s->OpenTranslateUrl();
    });

    panel.root->SetActive(false);
    return {panel.root, &screen, panel.closeButton};
}

SettingLanguageButtonImage& ShowFlagOn(Image& flag, CanvasLanguage& screen) {
    auto& shown = flag.gameObject().AddComponent<SettingLanguageButtonImage>();
    // The component needs both the screen and the image it is to change, so they are set right
    // after it is added.
    shown.canvasLang = screen;
    shown.img = flag;
    return shown;
}

// The language screen, closed back to the settings; the settings' language button shows the active
// language's flag.
void AddTo(OfficeSceneContext& office) {
    LanguagePanel::Parts parts = LanguagePanel::Build(&office.canvas);
    parts.closeButton->onClick().Subscribe(office.Call(&UIOfficeManager::HideCanvasLanguage));
    office.manager.canvasLanguage.canvas = parts.root;

    // The settings are built before this screen.
    if (GameObject* settings = office.manager.canvasSettings.canvas.get())
        if (Transform* button = settings->transform().Find("Card/LanguageButton"))
            if (Transform* icon = button->Find("Icon"))
                if (auto* image = icon->gameObject().GetComponent<Image>()) {
                    // A tint would multiply into the flag's own colours, so it is set to white.
                    image->SetColor(Color::white);
                    image->SetPreserveAspect(true);
                    LanguagePanel::ShowFlagOn(*image, *parts.screen);
                }
}

} // namespace LanguagePanel
