/*
 * Finds the parts of the screen a player looks for by searching the live scene on each call, with
 * nothing cached here. The finders return raw pointers, null when a step of the search fails.
 * Child and UpgradeBuyButton do not test whether what they find is shown, so a result from those
 * two may be hidden.
 */
#include "shell/ScreenParts.h"

#include "office/BuyUpgradeButton.h"
#include "office/CanvasMissions.h"
#include "office/CanvasUpgrade.h"
#include "office/OfficeTutorial.h"
#include "office/SimpleMessageScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "race/RaceInterface.h"
#include "race/RaceTutorial.h"
#include "shell/InterfaceTouch.h"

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

GameObject* GreetingButton() {
    auto* tutorial = World::Get().FindObjectOfType<OfficeTutorial>();
    return tutorial && Shown(tutorial->window1Canvas) ? Child(tutorial->window1Canvas, "Card/OkButton")
                                                      : nullptr;
}

CanvasMissions* MissionBoard() {
    if (!UIOfficeManager::instance || !Shown(UIOfficeManager::instance->canvasMissions.canvas))
        return nullptr;
    return UIOfficeManager::instance->canvasMissions.canvas->GetComponentInChildren<CanvasMissions>(true);
}

RaceInterface* Race() {
    // The scene name is tested first, so no search runs in other scenes; even in the race scene
    // the result is null when no such component is found.
    return SceneManager::GetActiveScene().name() == "TrackScene"
               ? World::Get().FindObjectOfType<RaceInterface>()
               : nullptr;
}

GameObject* RaceTutorialButton(const RaceTutorial* tutorial) {
    if (!tutorial) return nullptr;
    GameObject* button = nullptr;
    if (Shown(tutorial->window1Canvas) && tutorial->button) button = &tutorial->button->gameObject();
    // Tested after the first window, so with both shown the second window's button replaces the
    // first's.
    if (Shown(tutorial->window2Canvas) && tutorial->buttonWindow2)
        button = &tutorial->buttonWindow2->gameObject();
    // The button is still null here when neither window is shown or its button is unset, so
    // Pressable has to accept null.
    return InterfaceTouch::Pressable(button) ? button : nullptr;
}

} // namespace ScreenParts
