#include "shell/ProgressReactions.h"

#include <string>

#include "office/OfficeAudioManager.h"
#include "office/SimpleMessageScript.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/AnalyticsManager.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

namespace {
// Owner of the subscriptions, so that wiring again replaces them instead of doubling them.
const int kOwner = 0;
} // namespace

void ProgressReactions::Wire() {
    VarKeeper::OnLevelUp.Unsubscribe(&kOwner);
    VarKeeper::OnLevelUp.Subscribe(&kOwner, [] { AnalyticsManager::LevelUp(); });
    VarKeeper::OnVehicleBought.Unsubscribe(&kOwner);
    VarKeeper::OnVehicleBought.Subscribe(&kOwner, [](const std::string& id) {
        OfficeAudioManager::PlayBuyUpgrade();
        AnalyticsManager::BuyCar(id);
    });
    PlayerPrefs::OnWriteFailed.Unsubscribe(&kOwner);
    // The game goes on from what is stored; the player is told that the last change did not stick.
    PlayerPrefs::OnWriteFailed.Subscribe(&kOwner, [](const std::string&) {
        SimpleMessageScript::ShowMessage(TextKeeper::GetLocalizationValue(kNotSavedKey));
    });
}
