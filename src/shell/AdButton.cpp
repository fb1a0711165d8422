/*
 * Turns clicks on the object's button into AdManager::ShowAd calls carrying this component's type.
 */
#include "shell/AdButton.h"

#include "platform/ui/Button.h"
#include "shell/AdManager.h"

void AdButton::Awake() {
    if (Button* button = GetComponent<Button>()) button->onClick().Subscribe(this, [this] { OnClick(); });
}

void AdButton::OnClick() {
    AdManager::ShowAd(type);
}
