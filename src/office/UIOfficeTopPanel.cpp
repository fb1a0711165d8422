/*
 * Mirrors the player's stored values in the top bar by polling: each frame the values last drawn
 * are compared with VarKeeper's, and only a difference rebuilds text. Language changes leave those
 * numbers alone, so they arrive through a subscription instead.
 */
#include "office/UIOfficeTopPanel.h"

#include <string>

#include "office/FillBar.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

void UIOfficeTopPanel::Awake() {
    TextKeeper::OnLanguageChanged.Subscribe(this, [this] { UpdateLayout(); });
}

void UIOfficeTopPanel::Start() {
    UpdateLayout();
}

void UIOfficeTopPanel::Update() {
    // A change of the level-up factor alone isn't noticed here; it shows with the next full
    // layout.
    if (shownLevel_ != VarKeeper::GetPlayerLvl() || shownExp_ != VarKeeper::GetPlayerExp()) UpdateLayout();
    if (shownTofu_ != VarKeeper::GetTotalTofu()) UpdateTofuValue();
    if (shownMoney_ != VarKeeper::GetPlayerMoney()) UpdateCoinsValue();
}

void UIOfficeTopPanel::OnDestroy() {
    // The handler captures this object, so it must be gone before the object is.
    TextKeeper::OnLanguageChanged.Unsubscribe(this);
}

void UIOfficeTopPanel::UpdateLayout() {
    if (levelValue)
        levelValue->SetText(TextKeeper::GetLocalizationValue("LEVEL") + " " +
                            std::to_string(VarKeeper::GetPlayerLvl()));
    UpdateTofuValue();
    UpdateCoinsValue();
    const float exp = VarKeeper::GetPlayerExp();
    const int levelUp = VarKeeper::GetPlayerLvlUpFactor();
    if (expValue) expValue->SetText(NumberFormat::Default(exp) + " / " + std::to_string(levelUp));
    if (expBar) expBar->SetFilling(exp, 0, static_cast<float>(levelUp));
    // Recording what was drawn stops Update from repeating the layout every frame.
    shownLevel_ = VarKeeper::GetPlayerLvl();
    shownExp_ = exp;
}

void UIOfficeTopPanel::UpdateTofuValue() {
    // Stored even without a label, so Update settles either way.
    shownTofu_ = VarKeeper::GetTotalTofu();
    if (tofuValue) tofuValue->SetText(NumberFormat::N0(shownTofu_));
}

void UIOfficeTopPanel::UpdateCoinsValue() {
    shownMoney_ = VarKeeper::GetPlayerMoney();
    if (coinsValue) coinsValue->SetText(NumberFormat::N0(shownMoney_));
}
