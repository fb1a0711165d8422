/*
 * Moves the office between its main screen and its panels, and runs the construction scene after
 * an upgrade. Opening a panel switches its canvas on and the main one off, refreshes its content
 * and plays the show state; closing plays the hide state, while a sequence switches the canvases
 * after a short wait. Panels opened from other panels are swapped directly, so the main screen
 * stays off until the last one closes. Two flags steer the way back: garageFromMission sends the
 * shop or garage back to the missions, and constructing_ blocks CloseOpenPanel while the
 * construction runs.
 */
#include "office/UIOfficeManager.h"

#include <string>

#include "office/OfficeAudioManager.h"
#include "office/OfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

namespace {
constexpr const char* kShow = "UICanvasShow";
constexpr const char* kHide = "UICanvasHide";
// A panel leaves the screen early in its closing animation: it is switched off after this share of it.
constexpr float kHideShare = 0.3f;

void Activate(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A panel whose animator is missing or lacks the state simply appears or goes without an
// animation.
void PlayState(const Ref<Animator>& animator, const char* state) {
    if (animator && animator->HasState(0, state)) animator->Play(state, 0, 0);
}

// The upgrade table's integer for a room's level, 0 when the level or the value is missing.
int UpgradeValue(const char* room, const char* attribute, int level) {
    return TextKeeper::TryGetUpgradeInt(room, attribute, level).value_or(0);
}

// The price and the required player level are read from the row of the level after the current
// one. Past the last level that row is missing, the cost reads as 0 and the answer is no. Having
// exactly the cost or the required level is enough: at a cost of 500, 500 in money will do.
bool CanBuyNextLevel(const char* room, int currentLevel) {
    const int cost = UpgradeValue(room, "cost", currentLevel + 1);
    const int required = UpgradeValue(room, "req_lvl", currentLevel + 1);
    return cost > 0 && VarKeeper::GetPlayerMoney() >= cost && VarKeeper::GetPlayerLvl() >= required;
}
} // namespace

void UIOfficeManager::Awake() {
    instance = this;
    // An animator already set is kept; otherwise the one on the panel's canvas is taken.
    for (OfficePanel* panel :
         {&canvasUpgradeStorage, &canvasUpgradeTofu, &canvasUpgradeOffice, &canvasUpgradeGarage,
          &canvasMissions, &canvasShop, &canvasGarage, &canvasSettings, &canvasRestoreCloudSave,
          &canvasSupport, &canvasLanguage, &canvasSpeedUp})
        if (panel->canvas && !panel->animator) panel->animator = panel->canvas->GetComponent<Animator>();
    UpdateAvailableUpgrades();
}

void UIOfficeManager::Update() {
    if (Input::GetKeyDown("escape")) CloseOpenPanel();
}

void UIOfficeManager::ResetStatics() {
    instance = nullptr;
}

// Without an animator the length is 0, so the waits built on it end without a noticeable delay.
float UIOfficeManager::CurrentStateLength(const Ref<Animator>& animator) {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
}

// The canvas is switched on before the refresh and the animation, so both work on an active panel.
void UIOfficeManager::OpenPanel(OfficePanel& panel) {
    OfficeAudioManager::PlayShowPanel();
    Activate(panel.canvas, true);
    Activate(generalCanvas, false);
    if (panel.refresh) panel.refresh();
    PlayState(panel.animator, kShow);
}

void UIOfficeManager::ClosePanel(OfficePanel& panel) {
    OfficeAudioManager::PlayHidePanel();
    // CloseToMain reads this member only after its wait, so it must still name the closing panel
    // by then.
    disabledCanvas = panel.canvas;
    PlayState(panel.animator, kHide);
    // A closing state of 1 second gives a wait of 0.3 seconds.
    StartSequence(CloseToMain(kHideShare * CurrentStateLength(panel.animator)));
}

Sequence UIOfficeManager::CloseToMain(float wait) {
    co_await Wait::Seconds(wait);
    // The main screen comes on before the panel goes off, so there is no moment with neither of
    // them.
    Activate(generalCanvas, true);
    Activate(disabledCanvas, false);
}

// The panel is held by the sequence itself and not in disabledCanvas, so several panels can be on
// their way out at once.
Sequence UIOfficeManager::DeactivateAfter(Ref<GameObject> panel, float wait) {
    co_await Wait::Seconds(wait);
    Activate(panel, false);
}

void UIOfficeManager::HideAndDeactivate(OfficePanel& panel) {
    PlayState(panel.animator, kHide);
    StartSequence(DeactivateAfter(panel.canvas, kHideShare * CurrentStateLength(panel.animator)));
}

// The main screen is not touched: it is already off while `from` is open and has to stay off under
// `to`.
void UIOfficeManager::SwitchPanel(OfficePanel& from, OfficePanel& to) {
    HideAndDeactivate(from);
    Activate(to.canvas, true);
    if (to.refresh) to.refresh();
    PlayState(to.animator, kShow);
}

void UIOfficeManager::ShowCanvasUpgradeOffice() {
    OpenPanel(canvasUpgradeOffice);
}
void UIOfficeManager::ShowCanvasUpgradeTofu() {
    OpenPanel(canvasUpgradeTofu);
}
void UIOfficeManager::ShowCanvasUpgradeGarage() {
    OpenPanel(canvasUpgradeGarage);
}
void UIOfficeManager::ShowCanvasUpgradeStorage() {
    OpenPanel(canvasUpgradeStorage);
}
void UIOfficeManager::ShowCanvasMissions() {
    OpenPanel(canvasMissions);
}
void UIOfficeManager::ShowCanvasShop() {
    OpenPanel(canvasShop);
}
void UIOfficeManager::ShowCanvasGarage() {
    OpenPanel(canvasGarage);
}
void UIOfficeManager::ShowCanvasSettings() {
    OpenPanel(canvasSettings);
}

void UIOfficeManager::ShowCanvasSpeedUp() {
    if (speedUpCanvasText) {
        std::string text = TextKeeper::GetLocalizationValue("SPEED_UP_TEXT");
        const std::string placeholder = "TOFU_QUANTITY";
        // Three batches, the amount that ProdTimer::ForceProduction asks for: a batch volume of 20
        // is shown as 60.
        const std::string amount = std::to_string(VarKeeper::GetTofuProdVolume() * 3);
        // The search goes on behind the inserted number, so every placeholder is replaced and the
        // inserted text is not searched again.
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
            text.replace(at, placeholder.size(), amount), at += amount.size();
        speedUpCanvasText->SetText(text);
    }
    OpenPanel(canvasSpeedUp);
}

void UIOfficeManager::ShowCanvasShopFromGarage() {
    OfficeAudioManager::PlayShowPanel();
    SwitchPanel(canvasGarage, canvasShop);
}

void UIOfficeManager::ShowCanvasGarageFromShop() {
    OfficeAudioManager::PlayShowPanel();
    SwitchPanel(canvasShop, canvasGarage);
}

void UIOfficeManager::ShowCanvasGarageFromMission() {
    // Remembered until the shop or garage is closed. Switching between those two leaves it set, so
    // closing either one leads back to the missions.
    garageFromMission = true;
    OfficeAudioManager::PlayShowPanel();
    HideCanvasMissionsTemp();
    Activate(canvasGarage.canvas, true);
    if (canvasGarage.refresh) canvasGarage.refresh();
    PlayState(canvasGarage.animator, kShow);
}

void UIOfficeManager::HideCanvasMissionsTemp() {
    OfficeAudioManager::PlayHidePanel();
    if (canvasMissions.updateResources) canvasMissions.updateResources();
    HideAndDeactivate(canvasMissions);
}

void UIOfficeManager::ShowCanvasSupport() {
    OfficeAudioManager::PlayHidePanel();
    SwitchPanel(canvasSettings, canvasSupport);
    OfficeAudioManager::PlayShowPanel();
}

void UIOfficeManager::ShowCanvasRestoreCloudSave() {
    OfficeAudioManager::PlayHidePanel();
    SwitchPanel(canvasSettings, canvasRestoreCloudSave);
    OfficeAudioManager::PlayShowPanel();
}

void UIOfficeManager::ShowCanvasLanguage() {
    OfficeAudioManager::PlayHidePanel();
    // Settings goes without its own closing animation: the language screen covers it at once.
    StartSequence(
        DeactivateAfter(canvasSettings.canvas, kHideShare * CurrentStateLength(canvasSettings.animator)));
    Activate(canvasLanguage.canvas, true);
    if (canvasLanguage.refresh) canvasLanguage.refresh();
    PlayState(canvasLanguage.animator, kShow);
    OfficeAudioManager::PlayShowPanel();
}

void UIOfficeManager::HidePanelAfterWait(OfficePanel& panel) {
    OfficeAudioManager::PlayHidePanel();
    HideAndDeactivate(panel);
}

void UIOfficeManager::HideCanvasSupport() {
    // Hidden without CloseToMain, which would bring up the main screen while the settings are
    // opening.
    HidePanelAfterWait(canvasSupport);
    ShowCanvasSettings();
}

void UIOfficeManager::HideCanvasRestoreCloudSave() {
    HidePanelAfterWait(canvasRestoreCloudSave);
    ShowCanvasSettings();
}

void UIOfficeManager::HideCanvasLanguage() {
    HidePanelAfterWait(canvasLanguage);
    ShowCanvasSettings();
}

void UIOfficeManager::HideCanvasUpgradeOffice() {
    ClosePanel(canvasUpgradeOffice);
}
void UIOfficeManager::HideCanvasUpgradeTofu() {
    ClosePanel(canvasUpgradeTofu);
}
void UIOfficeManager::HideCanvasUpgradeGarage() {
    ClosePanel(canvasUpgradeGarage);
}
void UIOfficeManager::HideCanvasUpgradeStorage() {
    ClosePanel(canvasUpgradeStorage);
}
void UIOfficeManager::HideCanvasMissions() {
    ClosePanel(canvasMissions);
}
void UIOfficeManager::HideCanvasSettings() {
    ClosePanel(canvasSettings);
}
void UIOfficeManager::HideCanvasSpeedUp() {
    ClosePanel(canvasSpeedUp);
}

void UIOfficeManager::HideShopOrGarage(OfficePanel& panel) {
    if (garageFromMission) {
        HidePanelAfterWait(panel);
        ShowCanvasMissions();
    } else {
        ClosePanel(panel);
    }
    // Cleared on both paths, so that a later visit from the main screen ends on the main screen.
    garageFromMission = false;
}

void UIOfficeManager::HideCanvasShop() {
    HideShopOrGarage(canvasShop);
}
void UIOfficeManager::HideCanvasGarage() {
    HideShopOrGarage(canvasGarage);
}

void UIOfficeManager::ChangeLanguage() {
    AudioManager::PlayButonClick();
    TextKeeper::NextLanguage();
}

bool UIOfficeManager::CloseOpenPanel() {
    // The construction sequence switches the panels and the main screen itself, and a panel closed
    // meanwhile would bring the main screen back too early.
    if (constructing_) return false;
    auto open = [](const OfficePanel& panel) { return panel.canvas && panel.canvas->activeSelf(); };
    // Sub-panels first: they lie over the panel they were opened from.
    if (open(canvasSupport)) return HideCanvasSupport(), true;
    if (open(canvasRestoreCloudSave)) return HideCanvasRestoreCloudSave(), true;
    if (open(canvasLanguage)) return HideCanvasLanguage(), true;
    if (open(canvasSettings)) return HideCanvasSettings(), true;
    if (open(canvasShop)) return HideCanvasShop(), true;
    if (open(canvasGarage)) return HideCanvasGarage(), true;
    if (open(canvasMissions)) return HideCanvasMissions(), true;
    if (open(canvasUpgradeOffice)) return HideCanvasUpgradeOffice(), true;
    if (open(canvasUpgradeTofu)) return HideCanvasUpgradeTofu(), true;
    if (open(canvasUpgradeGarage)) return HideCanvasUpgradeGarage(), true;
    if (open(canvasUpgradeStorage)) return HideCanvasUpgradeStorage(), true;
    if (open(canvasSpeedUp)) return HideCanvasSpeedUp(), true;
    return false;
}

// Rooms 3 and 4 are the garage and the storage here, the other way round from the numbers in
// UIOfficeActionsPanel::PanelOf.
OfficePanel* UIOfficeManager::UpgradeScreenOf(int room) {
    switch (room) {
    case 1:
        return &canvasUpgradeOffice;
    case 2:
        return &canvasUpgradeTofu;
    case 3:
        return &canvasUpgradeGarage;
    case 4:
        return &canvasUpgradeStorage;
    default:
        return nullptr;
    }
}

void UIOfficeManager::ShowUpgradeAnimation(int room) {
    StartSequence(UpgradeAnimation(room));
}

Sequence UIOfficeManager::UpgradeAnimation(int room) {
    // Set until the main screen is back; CloseOpenPanel does nothing while it holds.
    constructing_ = true;
    OfficeAudioManager::PlayBuyUpgrade();
    OfficeAudioManager::PlayConstruction();
    Activate(canvasUnderConstruction, true);
    if (constructionBar) constructionBar->SetFillAmount(0);
    if (OfficePanel* screen = UpgradeScreenOf(room)) {
        PlayState(screen->animator, kHide);
        // Here the closing animation is waited out in full, not just for kHideShare of it.
        co_await Wait::Seconds(CurrentStateLength(screen->animator));
    }

    Ref<Animator> scaffold = construction ? construction->GetComponent<Animator>() : nullptr;
    Activate(construction, true);
    if (scaffold) {
        scaffold->SetFloat("direction", 1);
        scaffold->Play("DoConstruction", 0, 0);
    }
    // Gives the animator a frame to enter the state just started, as its length is read next.
    co_await Wait::Frame();

    // The bar fills to one half while the scaffold goes up, and to the end while it comes down again.
    const float half = CurrentStateLength(scaffold) + 1.0f;
    co_await FillConstructionBar(half);
    // The view is updated between the two halves, while the scaffold is up.
    if (officeManager) officeManager->UpdateView();
    for (int r = 1; r <= 4; ++r)
        if (OfficePanel* screen = UpgradeScreenOf(r)) Activate(screen->canvas, false);
    // A negative direction runs the same animation backwards.
    if (scaffold) scaffold->SetFloat("direction", -1);
    co_await FillConstructionBar(half);

    Activate(construction, false);
    Activate(canvasUnderConstruction, false);
    Activate(generalCanvas, true);
    // Cleared before the event, so its listeners find the main screen on and panels closable
    // again.
    constructing_ = false;
    upgradeFinished.Raise(room);
}

// Adds one half to the bar over the given time, starting from its present fill, so a second call
// carries on where the first ended. With 3 seconds and frames of 0.02 seconds each frame adds
// about 0.0033, and some 150 frames make 0.5.
Sequence UIOfficeManager::FillConstructionBar(float seconds) {
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::deltaTime()) {
        if (constructionBar)
            constructionBar->SetFillAmount(constructionBar->fillAmount() +
                                           Time::deltaTime() * 0.5f / seconds);
        co_await Wait::Frame();
    }
}

void UIOfficeManager::UpdateAvailableUpgrades() {
    // All markers go off first, since the checks below only switch them on.
    for (const Ref<GameObject>* marker :
         {&upgradeAvailableOffice, &upgradeAvailableTofu, &upgradeAvailableStorage, &upgradeAvailableGarage,
          &carAvailableGarage})
        Activate(*marker, false);
    if (CanBuyNextLevel("office", VarKeeper::GetOfficeLevel())) Activate(upgradeAvailableOffice, true);
    if (CanBuyNextLevel("tofu", VarKeeper::GetTofuLevel())) Activate(upgradeAvailableTofu, true);
    if (CanBuyNextLevel("storage", VarKeeper::GetStorageLevel())) Activate(upgradeAvailableStorage, true);
    if (CanBuyNextLevel("garage", VarKeeper::GetGarageLevel())) Activate(upgradeAvailableGarage, true);
    const auto& forSale = VarKeeper::GetOutVehicles();
    // The first vehicle is read only if the list has one. It alone decides the marker, so a later
    // car that could be bought does not light it.
    if (!forSale.empty()) {
        const VarKeeper::Vehicle& cheapest = forSale.front();
        if (cheapest.cost > 0 && VarKeeper::GetPlayerMoney() >= cheapest.cost &&
            VarKeeper::GetGarageLevel() >= cheapest.garageReq)
            Activate(carAvailableGarage, true);
    }
}
