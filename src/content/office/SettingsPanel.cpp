/*
 * Assembles the settings screen on the office canvas: four switches at the top of a card, then
 * four buttons below them. AddTo makes the panel, attaches a SettingsScript to it and connects
 * each switch to one SettingsScript member function through a small helper. The language, support
 * and restore buttons call the office manager, while the rating button calls the SettingsScript.
 * At the end the panel is handed to the manager as its settings canvas.
 */
#include "content/office/SettingsPanel.h"

#include <string>

#include "content/office/OfficeSceneContext.h"
#include "content/ui/UiKit.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/SettingsScript.h"
#include "state/ToggleDefaultValue.h"

namespace SettingsPanel {
namespace {
using namespace UiKit;

// One switch of the settings: its name on the left, a box with a tick on the right. The box takes the
// stored flag when it is made, then tells `changed` of each press.
Toggle& Switch(Transform& card, const std::string& name, const std::string& key, float y,
               ToggleDefaultValue::ToggleType type) {
    // The row hangs from the card's top edge but pivots on its own centre, so `y` is the row's
    // middle: -250 with a height of 120 covers -190 to -310.
    RectTransform& row = Box(name, card, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {760, 120});
    RectTransform& label = Box("Label", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {580, 100});
    LocalizedLabel(label, key, 56, kInk, TextAnchor::MiddleLeft);
    // Label (580) and box (120) leave 60 of the row's 760 units free between them.
    RectTransform& box = Box("Box", row, {1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 120});
    Image& boxImage = Picture(box, "Sprites/Button", kNavy, true);
    RectTransform& tick = Box("Check", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {80, 80});
    Image& mark = Picture(tick, "Icons/check", Color::white);
    // The tick lies over the box, so it must not catch the press meant for the box that carries
    // the Toggle.
    mark.SetRaycastTarget(false);
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    toggle.SetGraphic(&mark);
    // The type is set once AddComponent has returned, so code that runs inside that call still
    // sees the default type.
    box.gameObject().AddComponent<ToggleDefaultValue>().toggleType = type;
    return toggle;
}
} // namespace

void AddTo(OfficeSceneContext& office) {
    GameObject& settings =
        Panel(office.canvas, "CanvasSettings", "SETTINGS", office.Call(&UIOfficeManager::HideCanvasSettings));
    // The result is dereferenced at once, which relies on Panel naming its content child "Card".
    Transform& card = *settings.transform().Find("Card");
    auto& script = settings.AddComponent<SettingsScript>();
    script.uiOfficeManager = &office.manager;
    Ref<SettingsScript> self = &script;
    // Taking the operation as a member pointer lets all four switches share one subscription. The
    // inner lambda copies both values because it outlives this function, and it does nothing once
    // `self` is empty.
    auto bind = [self](Toggle& toggle, void (SettingsScript::*operation)(bool)) {
        toggle.onValueChanged().Subscribe([self, operation](bool on) {
            if (self) (self.get()->*operation)(on);
        });
    };
    // The switch is complete before `bind` subscribes, so a value set inside Switch does not reach
    // SettingsScript. Rows step by 130 units, which leaves 10 between rows 120 high.
    bind(Switch(card, "SoundToggle", "SOUND", -250, ToggleDefaultValue::ToggleType::sound),
         &SettingsScript::SoundOn);
    bind(Switch(card, "MusicToggle", "MUSIC", -380, ToggleDefaultValue::ToggleType::music),
         &SettingsScript::MusicOn);
    bind(Switch(card, "ShadowsToggle", "SHADOWS", -510, ToggleDefaultValue::ToggleType::shadows),
         &SettingsScript::ShadowsOn);
    bind(Switch(card, "BloomToggle", "BLOOM", -640, ToggleDefaultValue::ToggleType::bloom),
         &SettingsScript::BloomOn);
    // The buttons step by 180 units, so those 150 high stay 30 apart.
    TextButton("LanguageButton", card, {0.5f, 1}, {0, -820}, {760, 150}, kNavy, "LANGUAGE",
               office.Call(&UIOfficeManager::ShowCanvasLanguage), "globe");
    TextButton("SupportButton", card, {0.5f, 1}, {0, -1000}, {760, 150}, kNavy, "SUPPORT",
               office.Call(&UIOfficeManager::ShowCanvasSupport), "mail");
    TextButton("RestoreButton", card, {0.5f, 1}, {0, -1180}, {760, 150}, kNavy, "RESTORE_SAVES",
               office.Call(&UIOfficeManager::ShowCanvasRestoreCloudSave), "cloud");
    // This action belongs to the panel's own component, not to the manager, so it uses a guarded
    // lambda where the others use `office.Call`.
    TextButton(
        "RateButton", card, {0.5f, 1}, {0, -1360}, {760, 150}, kGreen, "RATE_APP",
        [self] {
            if (self) self->RateTheApp();
        },
        "heart");
    office.manager.canvasSettings.canvas = settings;
}

} // namespace SettingsPanel
