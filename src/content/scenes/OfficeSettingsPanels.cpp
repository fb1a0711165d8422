/*
 * Creates the settings, restore, support and speed-up windows, then the ads object and the bloom
 * volume. Each window is stored in its field of the UIOfficeManager, and its buttons call back
 * into the manager, the settings script or the feedback form through a Ref that is tested on each
 * press. The wait layers made here are handed to the cloud, feedback and ads code, which outlive
 * the builder calls. The ads part looks up the mission board and the production timer, so both
 * have to be built before it.
 */
#include <memory>
#include <string>

#include "content/office/OfficeUi.h"
#include "content/scenes/OfficePanels.h"
#include "office/CanvasMissions.h"
#include "office/ProdTimer.h"
#include "office/TextCounter.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/AdButton.h"
#include "shell/AdManager.h"
#include "shell/UserFeedback.h"
#include "state/CloudSaving.h"
#include "state/PPV.h"
#include "state/SettingsScript.h"
#include "state/ToggleDefaultValue.h"

namespace OfficePanels {
namespace {
using namespace OfficeUi;

// One switch of the settings: its name on the left, a box with a tick on the right. The box takes the
// stored flag when it is made, then tells `changed` of each press.
Toggle& Switch(Transform& card, const std::string& name, const std::string& key, float y,
               ToggleDefaultValue::ToggleType type) {
    RectTransform& row = Area(name, card, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {760, 120});
    // The label takes 580 of the row's 760 units from the left and the box 120 from the right,
    // which leaves 60 units between them for longer translations.
    RectTransform& label = Area("Label", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {580, 100});
    LocalizedLabel(label, key, 56, kInk, TextAnchor::MiddleLeft);
    RectTransform& box = Area("Box", row, {1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 120});
    Image& boxImage = Picture(box, "Sprites/Button", kNavy, true);
    RectTransform& tick = Area("Check", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {80, 80});
    Image& mark = Picture(tick, "Icons/check", Color::white);
    // The tick lies over the box, so it must let touches through for the press to reach the
    // toggle's own picture.
    mark.SetRaycastTarget(false);
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    // The box is the graphic that reacts to being pressed, while the tick is the one shown or
    // hidden with the toggle's value.
    toggle.SetTargetGraphic(&boxImage);
    toggle.SetGraphic(&mark);
    box.gameObject().AddComponent<ToggleDefaultValue>().toggleType = type;
    return toggle;
}

// A layer over the whole screen with a message, shown while something is on its way (the cloud, a report).
GameObject& WaitLayer(Transform& root, const std::string& name, const std::string& key) {
    // Added as the last child at the time of the call, so it covers the panels made before it.
    RectTransform& layer = Fill(name, root);
    Picture(layer, "Sprites/White", Color{0.08f, 0.12f, 0.22f, 0.7f}); // takes every touch meanwhile
    RectTransform& card = Area("Card", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 300});
    Picture(card, "Sprites/PanelShade", kCream, true);
    // The icon covers 40 to 150 units below the card's top. The text, 100 tall and 40 above the
    // bottom of the 300-unit card, covers 160 to 260, so the two stay 10 units apart.
    RectTransform& icon = Area("Icon", card, {0.5f, 1}, {0.5f, 1}, {0, -40}, {110, 110});
    Picture(icon, "Icons/refresh", kOrange).SetRaycastTarget(false);
    RectTransform& text = Area("Text", card, {0.5f, 0}, {0.5f, 0}, {0, 40}, {700, 100});
    LocalizedLabel(text, key, 54, kInk);
    // Starts hidden. The caller passes the returned object to the code that waits, which is what
    // shows it.
    layer.gameObject().SetActive(false);
    return layer.gameObject();
}
} // namespace

void BuildSettingsPanels(OfficeSceneContext& office) {
    Ref<UIOfficeManager> manager = &office.manager;
    // Turns a manager operation into a button callback. Both the Ref and the member pointer are
    // captured by value, because the inner lambda is kept by the button long after this function
    // returns. Once the manager is gone, a press does nothing.
    auto call = [manager](void (UIOfficeManager::*operation)()) {
        return [manager, operation] {
            if (manager) (manager.get()->*operation)();
        };
    };

    GameObject& settings = Panel(office.canvas, "CanvasSettings", "SETTINGS", call(&UIOfficeManager::HideCanvasSettings));
    // Panel has to provide a child with exactly this name, as the result is used without a test.
    // The other windows below rely on the same name.
    Transform& card = *settings.transform().Find("Card");
    auto& script = settings.AddComponent<SettingsScript>();
    script.uiOfficeManager = &office.manager;
    Ref<SettingsScript> self = &script;
    // Does for the switches what `call` does for the buttons, but passes on the toggle's new
    // value, so the bound operation must take a bool.
    auto bind = [self](Toggle& toggle, void (SettingsScript::*operation)(bool)) {
        toggle.onValueChanged().Subscribe([self, operation](bool on) {
            if (self) (self.get()->*operation)(on);
        });
    };
    // The toggle type and the SettingsScript operation are separate arguments and nothing ties
    // them together. A mismatched pair would show one setting and change another. Rows are 120
    // tall and 130 apart: this one spans 190 to 310 units below the card's top and the next 320 to
    // 440, a gap of 10.
    bind(Switch(card, "SoundToggle", "SOUND", -250, ToggleDefaultValue::ToggleType::sound), &SettingsScript::SoundOn);
    bind(Switch(card, "MusicToggle", "MUSIC", -380, ToggleDefaultValue::ToggleType::music), &SettingsScript::MusicOn);
    bind(Switch(card, "ShadowsToggle", "SHADOWS", -510, ToggleDefaultValue::ToggleType::shadows),
         &SettingsScript::ShadowsOn);
    bind(Switch(card, "BloomToggle", "BLOOM", -640, ToggleDefaultValue::ToggleType::bloom), &SettingsScript::BloomOn);
    // BuildLanguageScreen finds this button by the path Card/LanguageButton to put the flag on its
    // icon, so a rename must be made there too. The four buttons are 150 tall and 180 apart, which
    // leaves 30 units between them.
    TextButton("LanguageButton", card, {0.5f, 1}, {0, -820}, {760, 150}, kNavy, "LANGUAGE",
               call(&UIOfficeManager::ShowCanvasLanguage), "globe");
    TextButton("SupportButton", card, {0.5f, 1}, {0, -1000}, {760, 150}, kNavy, "SUPPORT",
               call(&UIOfficeManager::ShowCanvasSupport), "mail");
    TextButton("RestoreButton", card, {0.5f, 1}, {0, -1180}, {760, 150}, kNavy, "RESTORE_SAVES",
               call(&UIOfficeManager::ShowCanvasRestoreCloudSave), "cloud");
    // This one goes to the settings script, so it needs its own lambda: `call` accepts only
    // operations of the manager.
    TextButton("RateButton", card, {0.5f, 1}, {0, -1360}, {760, 150}, kGreen, "RATE_APP",
               [self] {
                   if (self) self->RateTheApp();
               },
               "heart");
    // Besides giving the manager its window, this is the field through which BuildLanguageScreen
    // reaches the settings, so it has to be filled before that builder runs.
    office.manager.canvasSettings.canvas = settings;

    // The restore panel: what a restore does, and the button that confirms it after three more presses.
    GameObject& restore = Panel(office.canvas, "CanvasRestoreCloudSave", "RESTORE_SAVES",
                                call(&UIOfficeManager::HideCanvasRestoreCloudSave));
    Transform& restoreCard = *restore.transform().Find("Card");
    RectTransform& restoreText = Area("Text", restoreCard, {0.5f, 1}, {0.5f, 1}, {0, -260}, {820, 520});
#ifdef __EMSCRIPTEN__
    // A page has no cloud save: the panel says so, and there is nothing to confirm.
    LocalizedLabel(restoreText, "CLOUD_OFF_BROWSER", 50, kInk);
#else
    LocalizedLabel(restoreText, "RESTORE_SAVES_TEXT", 50, kInk);
#endif
    // Created with an empty text because its wording changes with the presses. The label is made
    // separately below, so that the script can hold on to it.
    Button& confirm = TextButton("ConfirmButton", restoreCard, {0.5f, 1}, {0, -960}, {760, 170}, kRed, "",
                                 [self] {
                                     if (self) self->RestoreCloudSave();
                                 });
    RectTransform& confirmLabel = Area("Label", confirm.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {680, 90});
    script.cloudSaveRestoreText = &Label(confirmLabel, "", 60, Color::white);
#ifdef __EMSCRIPTEN__
    // The button is hidden rather than left out, so the script's cloudSaveRestoreText still points
    // at an existing label.
    confirm.gameObject().SetActive(false);
#endif
    office.manager.canvasRestoreCloudSave.canvas = restore;
    // The cloud copy lives through every scene; its wait layer is the office's.
    if (CloudSaving::instance) CloudSaving::instance->waitScreen = &WaitLayer(office.canvas, "CloudWait", "CLOUD_SYNC");

    // The support panel: the player's message, its character counter and the send button.
    GameObject& support = Panel(office.canvas, "CanvasSupport", "SUPPORT", call(&UIOfficeManager::HideCanvasSupport));
    Transform& supportCard = *support.transform().Find("Card");
    RectTransform& supportText = Area("Text", supportCard, {0.5f, 1}, {0.5f, 1}, {0, -230}, {820, 200});
    LocalizedLabel(supportText, "SUPPORT_TEXT", 48, kInk);
    RectTransform& field = Area("MessageField", supportCard, {0.5f, 1}, {0.5f, 1}, {0, -470}, {820, 560});
    Picture(field, "Sprites/Panel", Color::FromBytes(244, 240, 234), true);
    InputField& input = field.gameObject().AddComponent<InputField>();
    // The text and the hint share one rectangle, so typing begins where the hint stood. At 760 x
    // 500 inside the 820 x 560 field it leaves a margin of 30 units on every side.
    RectTransform& typedRect = Area("Text", field, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 500});
    Text& typed = Label(typedRect, "", 44, kInk, TextAnchor::UpperLeft);
    typed.SetFontStyle(FontStyle::Normal);
    RectTransform& hintRect = Area("Placeholder", field, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 500});
    Text& hint = LocalizedLabel(hintRect, "SUPPORT_PLACEHOLDER", 44, kMuted, TextAnchor::UpperLeft);
    hint.SetFontStyle(FontStyle::Normal);
    input.SetTextComponent(&typed);
    // The field shows the placeholder only while it is empty.
    input.SetPlaceholder(&hint);
    input.SetCharacterLimit(500);
    // Enter adds a line break instead of ending the input, so the message is sent with the button
    // below.
    input.SetLineType(InputField::LineType::MultiLineNewline);
    // The field ends 470 + 560 = 1030 units below the card's top, and the counter starts at 1045,
    // just under its edge.
    RectTransform& counterRect = Area("Counter", supportCard, {1, 1}, {1, 1}, {-80, -1045}, {300, 70});
    auto& counter = counterRect.gameObject().AddComponent<TextCounter>();
    counter.t = &Label(counterRect, "", 40, kMuted, TextAnchor::MiddleRight);
    counter.inputField = &input;
    // The form sits on the window's own object. Its fields are filled further down, once the
    // button and the wait layer exist, and no press can come before this builder has finished.
    auto& feedback = support.AddComponent<UserFeedback>();
    Ref<UserFeedback> form = &feedback;
    Button& send = TextButton("SendButton", supportCard, {0.5f, 1}, {0, -1230}, {760, 170}, kGreen, "SEND",
                              [form] {
                                  if (form) form->Submit();
                              },
                              "mail");
    // The counter was made before the button, so this link can only be set here.
    counter.submitButton = &send;
    feedback.inputField = &input;
    feedback.uIOfficeManager = &office.manager;
    // Made after the support window, so the layer lies over it and takes the touches while a
    // report is on its way.
    feedback.waitingPanel = &WaitLayer(office.canvas, "SendingWait", "SENDING");
    office.manager.canvasSupport.canvas = support;

    // The speed-up offer: an ad for tofu now.
    GameObject& speedUp =
        Panel(office.canvas, "CanvasSpeedUp", "BUTTON_SPEED_UP", call(&UIOfficeManager::HideCanvasSpeedUp));
    Transform& speedUpCard = *speedUp.transform().Find("Card");
    RectTransform& speedUpText = Area("Text", speedUpCard, {0.5f, 1}, {0.5f, 1}, {0, -300}, {820, 360});
    // Left empty here, because the text is written through the manager's pointer.
    office.manager.speedUpCanvasText = &Label(speedUpText, "", 56, kInk);
    // No callback is passed: the press belongs to the AdButton added next, whose type selects the
    // tofu reward.
    Button& watch = TextButton("WatchAdButton", speedUpCard, {0.5f, 1}, {0, -900}, {760, 170}, kOrange, "WATCH_AD",
                               nullptr, "video");
    watch.gameObject().AddComponent<AdButton>().type = AdManager::GetTofu;
    office.manager.canvasSpeedUp.canvas = speedUp;
}

void BuildAdsAndEffects(OfficeSceneContext& office) {
    GameObject& wait = WaitLayer(office.canvas, "AdWait", "AD_LOADING");
    GameObject& adsObject = GameObject::Create("AdManager");
    auto& ads = adsObject.AddComponent<AdManager>();
    ads.uiOfficeManager = &office.manager;
    ads.canvas = &wait;
    // The board was stored in the manager by an earlier builder. Without it, canvasMission keeps
    // its default value.
    if (office.manager.canvasMissions.canvas)
        ads.canvasMission = office.manager.canvasMissions.canvas->GetComponent<CanvasMissions>();
    // Found by object name, so the name has to match the one given when the production clock was
    // created. If there is no such object, the field stays at its default.
    if (GameObject* timer = GameObject::Find("ProdTimer")) ads.prodTimer = timer->GetComponent<ProdTimer>();

    // The bloom of the office's picture, on or off with its switch (threshold 1 here).
    GameObject& post = GameObject::Create("PostProcessVolume");
    // The profile is shared, so the volume keeps it alive after this function returns.
    auto profile = std::make_shared<PostProcessProfile>();
    profile->AddBloom();
    post.AddComponent<PostProcessVolume>().SetProfile(profile);
    post.AddComponent<PPV>();
}

} // namespace OfficePanels
