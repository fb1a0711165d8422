/*
 * Builds the pop-up that offers tofu for watching an ad and registers it with the office manager.
 * The manager receives both the panel and its text label, which is created empty here.
 */
#include "content/office/SpeedUpPanel.h"

#include "content/office/OfficeSceneContext.h"
#include "content/ui/UiKit.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AdButton.h"
#include "shell/AdManager.h"

namespace SpeedUpPanel {
using namespace UiKit;

void AddTo(OfficeSceneContext& office) {
    // The speed-up offer: an ad for tofu now.
    GameObject& speedUp = Panel(office.canvas, "CanvasSpeedUp", "BUTTON_SPEED_UP",
                                office.Call(&UIOfficeManager::HideCanvasSpeedUp), 960);
    Transform& speedUpCard = *speedUp.transform().Find("Card");
    RectTransform& speedUpText = Box("Text", speedUpCard, {0.5f, 1}, {0.5f, 1}, {0, -300}, {820, 360});
    office.manager.speedUpCanvasText = &Label(speedUpText, "", 56, kInk);
    // No click callback is passed: the AdButton added below ties the button to an ad, and its type
    // selects the tofu reward. A second action here would run beside it.
    Button& watch = TextButton("WatchAdButton", speedUpCard, {0.5f, 1}, {0, -780}, {760, 170}, kOrange,
                               "WATCH_AD", nullptr, "video");
    watch.gameObject().AddComponent<AdButton>().type = AdManager::GetTofu;
    office.manager.canvasSpeedUp.canvas = speedUp;
}

} // namespace SpeedUpPanel
