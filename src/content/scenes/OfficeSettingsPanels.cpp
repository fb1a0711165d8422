#include "content/office/OfficeUi.h"
#include "content/scenes/OfficePanels.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace OfficePanels {

void BuildSettingsPanels(OfficeSceneContext& office) {
    using namespace OfficeUi;
    Ref<UIOfficeManager> manager = &office.manager;
    auto call = [manager](void (UIOfficeManager::*operation)()) {
        return [manager, operation] {
            if (manager) (manager.get()->*operation)();
        };
    };

    GameObject& settings = Panel(office.canvas, "CanvasSettings", "SETTINGS", call(&UIOfficeManager::HideCanvasSettings));
    Transform& card = *settings.transform().Find("Card");
    TextButton("LanguageButton", card, {0.5f, 1}, {0, -330}, {760, 170}, kNavy, "LANGUAGE",
               call(&UIOfficeManager::ShowCanvasLanguage), "globe");
    TextButton("SupportButton", card, {0.5f, 1}, {0, -530}, {760, 170}, kNavy, "SUPPORT",
               call(&UIOfficeManager::ShowCanvasSupport), "mail");
    TextButton("RestoreButton", card, {0.5f, 1}, {0, -730}, {760, 170}, kNavy, "RESTORE_SAVES",
               call(&UIOfficeManager::ShowCanvasRestoreCloudSave), "cloud");
    office.manager.canvasSettings.canvas = settings;

    GameObject& restore = Panel(office.canvas, "CanvasRestoreCloudSave", "RESTORE_SAVES",
                                call(&UIOfficeManager::HideCanvasRestoreCloudSave));
    RectTransform& restoreText =
        Area("Text", *restore.transform().Find("Card"), {0.5f, 1}, {0.5f, 1}, {0, -260}, {820, 420});
    LocalizedLabel(restoreText, "RESTORE_SAVES_TEXT", 50, kInk);
    office.manager.canvasRestoreCloudSave.canvas = restore;

    GameObject& support = Panel(office.canvas, "CanvasSupport", "SUPPORT", call(&UIOfficeManager::HideCanvasSupport));
    RectTransform& supportText =
        Area("Text", *support.transform().Find("Card"), {0.5f, 1}, {0.5f, 1}, {0, -260}, {820, 300});
    LocalizedLabel(supportText, "SUPPORT_TEXT", 52, kInk);
    office.manager.canvasSupport.canvas = support;

    GameObject& speedUp =
        Panel(office.canvas, "CanvasSpeedUp", "BUTTON_SPEED_UP", call(&UIOfficeManager::HideCanvasSpeedUp));
    RectTransform& speedUpText =
        Area("Text", *speedUp.transform().Find("Card"), {0.5f, 1}, {0.5f, 1}, {0, -300}, {820, 360});
    office.manager.speedUpCanvasText = &Label(speedUpText, "", 56, kInk);
    office.manager.canvasSpeedUp.canvas = speedUp;
}

} // namespace OfficePanels
