/*
 * Turns one status call into the pressable state, the tint of image and coin, and the money notice
 * of a buy button.
 */
#include "office/BuyUpgradeButton.h"

#include "office/ButtonPushScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void BuyUpgradeButton::Awake() {
    if (!bps) bps = gameObject().GetComponent<ButtonPushScript>();
    if (!image) image = gameObject().GetComponent<Image>();
}

void BuyUpgradeButton::SetActiveStatus(bool active, bool green, bool transp, bool moreGold) {
    if (active) {
        if (image) image->SetColor(activeColor);
        if (bps) bps->EnableButton();
    } else if (bps) {
        // `green` counts only when `active` is false.
        if (green)
            bps->DisableGreenButton();
        else
            bps->DisableRedButton();
    }
    if (needMoreGold) needMoreGold->SetActive(moreGold);
    // This tint depends on `transp` alone and replaces the one set above, so an active button with
    // `transp` true ends in inactiveColor.
    const Color look = transp ? inactiveColor : activeColor;
    if (image) image->SetColor(look);
    if (coin) coin->SetColor(look);
}

void BuyUpgradeButton::SetVisible(bool s) {
    gameObject().SetActive(s);
}
