#include "shell/ScreenParts.h"

#include "office/BuyUpgradeButton.h"
#include "office/CanvasUpgrade.h"
#include "office/SimpleMessageScript.h"
#include "platform/core/Transform.h"

namespace ScreenParts {

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

GameObject* Child(const Ref<GameObject>& parent, const char* path) {
    if (!parent) return nullptr;
    Transform* found = parent->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

GameObject* MessageButton() {
    SimpleMessageScript* box = SimpleMessageScript::instance.get();
    return box && box->IsShown() ? Child(box->messageCanvas, "Panel/Button") : nullptr;
}

GameObject* UpgradeBuyButton(const Ref<GameObject>& upgradeCanvas) {
    CanvasUpgrade* screen =
        upgradeCanvas ? upgradeCanvas->GetComponentInChildren<CanvasUpgrade>(true) : nullptr;
    return screen && screen->buttonUpgrade ? &screen->buttonUpgrade->gameObject() : nullptr;
}

} // namespace ScreenParts
