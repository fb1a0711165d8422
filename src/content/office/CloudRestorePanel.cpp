#include "content/office/CloudRestorePanel.h"

#include "content/office/OfficeSceneContext.h"
#include "content/ui/UiKit.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/CloudSaving.h"
#include "state/SettingsScript.h"
#include "state/TextKeeper.h"

namespace CloudRestorePanel {
using namespace UiKit;

void AddTo(OfficeSceneContext& office) {
    // The settings' component counts the presses and restores.
    SettingsScript* script = office.manager.canvasSettings.canvas
                                 ? office.manager.canvasSettings.canvas->GetComponent<SettingsScript>()
                                 : nullptr;
    Ref<SettingsScript> self = script;
    // The restore panel: what a restore does, and the button that confirms it after three more presses.
    GameObject& restore = Panel(office.canvas, "CanvasRestoreCloudSave", "RESTORE_SAVES",
                                office.Call(&UIOfficeManager::HideCanvasRestoreCloudSave), 1060);
    Transform& restoreCard = *restore.transform().Find("Card");
    RectTransform& restoreText = Box("Text", restoreCard, {0.5f, 1}, {0.5f, 1}, {0, -260}, {820, 520});
#ifdef __EMSCRIPTEN__
    // A page has no cloud save: the panel says so, and there is nothing to confirm.
    LocalizedLabel(restoreText, "CLOUD_OFF_BROWSER", 50, kInk);
#else
    LocalizedLabel(restoreText, "RESTORE_SAVES_TEXT", 50, kInk);
#endif
    Button& confirm =
        TextButton("ConfirmButton", restoreCard, {0.5f, 1}, {0, -900}, {760, 170}, kRed, "", [self] {
            if (self) self->RestoreCloudSave();
        });
    RectTransform& confirmLabel =
        Box("Label", confirm.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {680, 90});
    // Written by the settings (the presses left); it reads the button's text until then.
    Text& confirmText =
        Label(confirmLabel, TextKeeper::GetLocalizationValue("RESTORE_SAVES_BUTTON"), 60, Color::white);
    if (script) script->cloudSaveRestoreText = &confirmText;
#ifdef __EMSCRIPTEN__
    confirm.gameObject().SetActive(false);
#endif
    office.manager.canvasRestoreCloudSave.canvas = restore;
    // The cloud copy lives through every scene; its wait layer is the office's.
    if (CloudSaving::instance)
        CloudSaving::instance->waitScreen = &WaitLayer(office.canvas, "CloudWait", "CLOUD_SYNC", "refresh");
}

} // namespace CloudRestorePanel
