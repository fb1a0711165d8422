/*
 * Registers scenes that each build a single office panel without a parent and open it. A builder
 * hands its panel to Opener, which creates a PanelOpener object holding the panel and a refresh
 * function; its Start then does the opening. The upgrade scenes share one registration function
 * and differ only in the upgrade type.
 */
#include "content/scenes/OfficePanelPreview.h"

#include <functional>
#include <string>

#include "content/office/GaragePanel.h"
#include "content/office/LanguagePanel.h"
#include "content/office/ShopPanel.h"
#include "content/office/UpgradePanel.h"
#include "content/scenes/OfficeAudio.h"
#include "office/CanvasGarage.h"
#include "office/CanvasShop.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Animator.h"
#include "state/VarKeeper.h"

namespace OfficePanelPreview {

namespace {
// Opens the panel before the first frame the way the office does: activate, refresh, show.
class PanelOpener : public Behaviour {
public:
    // Tested in Start, so a panel destroyed before then is skipped.
    Ref<GameObject> panel;
    // May be empty, as for the language panel; Start tests it because calling an empty
    // std::function throws.
    std::function<void()> refresh;
    void Start() override {
        if (!panel) return;
        panel->SetActive(true);
        if (refresh) refresh();
        // Layer 0 at time 0 plays the animation from its beginning. A panel without an Animator
        // simply appears.
        if (auto* animator = panel->GetComponent<Animator>()) animator->Play("UICanvasShow", 0, 0);
    }
};

// The fields are filled after AddComponent, which works because Start runs later than the
// component's creation.
void Opener(GameObject& panel, std::function<void()> refresh) {
    auto& opener = GameObject::Create("PanelOpener").AddComponent<PanelOpener>();
    opener.panel = panel;
    opener.refresh = std::move(refresh);
}

void RegisterUpgrade(const char* scene, CanvasUpgrade::UpgradeType type) {
    SceneManager::RegisterScene(scene, [type](Scene&) {
        OfficeAudio::Create();
        UpgradePanel::Parts parts = UpgradePanel::Build(nullptr, type);
        // Captures a Ref to the screen and not the local parts, which are gone by the time the
        // refresh runs.
        Opener(*parts.root, [screen = Ref<CanvasUpgrade>(parts.screen)] {
            if (screen) screen->UpdateLayout();
        });
    });
}
} // namespace

void Register() {
    RegisterUpgrade("PanelUpgradeOffice", CanvasUpgrade::UpgradeType::office);
    RegisterUpgrade("PanelUpgradeTofu", CanvasUpgrade::UpgradeType::tofu);
    RegisterUpgrade("PanelUpgradeGarage", CanvasUpgrade::UpgradeType::garage);
    RegisterUpgrade("PanelUpgradeStorage", CanvasUpgrade::UpgradeType::storage);
    SceneManager::RegisterScene("PanelGarage", [](Scene&) {
        OfficeAudio::Create();
        GaragePanel::Parts parts = GaragePanel::Build(nullptr);
        Opener(*parts.root, [screen = Ref<CanvasGarage>(parts.screen)] {
            if (screen) screen->UpdateInfo();
        });
    });
    SceneManager::RegisterScene("PanelShop", [](Scene&) {
        OfficeAudio::Create();
        ShopPanel::Parts parts = ShopPanel::Build(nullptr);
        Opener(*parts.root, [screen = Ref<CanvasShop>(parts.screen)] {
            if (screen) screen->UpdateInfo();
        });
    });
    // The shop once every car is owned (this buys them all in the data directory it runs on).
    SceneManager::RegisterScene("PanelShopSoldOut", [](Scene&) {
        OfficeAudio::Create();
        // Level and money are raised before the first purchase. The loop below ends when the list
        // is empty, so each purchase must take the front car out of it.
        VarKeeper::SetGarageLevel(6);
        VarKeeper::SetPlayerMoney(1000000);
        while (!VarKeeper::GetOutVehicles().empty()) VarKeeper::BuyVehicle(VarKeeper::GetOutVehicles().front().id);
        ShopPanel::Parts parts = ShopPanel::Build(nullptr);
        Opener(*parts.root, [screen = Ref<CanvasShop>(parts.screen)] {
            if (screen) screen->UpdateInfo();
        });
    });
    SceneManager::RegisterScene("PanelLanguage", [](Scene&) {
        LanguagePanel::Parts parts = LanguagePanel::Build(nullptr);
        // No refresh is given, so Start goes straight from activating the panel to its animation.
        Opener(*parts.root, {});
    });
}

} // namespace OfficePanelPreview
