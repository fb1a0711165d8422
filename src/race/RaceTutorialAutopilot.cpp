/*
 * Every frame it presses the button of whichever tutorial window is active in the scene, provided
 * that button is interactable, so window 1's countdowns hold it back.
 */
#include "race/RaceTutorialAutopilot.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "race/RaceTutorial.h"

void RaceTutorialAutopilot::Update() {
    RaceTutorial* tutorial = raceTutorial.get();
    if (!tutorial) return;
    auto press = [](const Ref<GameObject>& window, const Ref<Button>& button) {
        if (window && window->activeInHierarchy() && button && button->IsInteractable()) button->Press();
    };
    press(tutorial->window1Canvas, tutorial->button);
    press(tutorial->window2Canvas, tutorial->buttonWindow2);
}
