/*
 * Handles the settings panel: a switch plays the click and stores its flag through VarKeeper, and
 * the sound, music and bloom switches then notify their followers. Repeated presses of the restore
 * button start a sequence that waits for the cloud, validates the snapshot and writes it as one
 * change before loading the office scene. The panel reaches sounds, messages and scenes through
 * the static hooks, which must be connected for those effects to happen.
 */
#include "state/SettingsScript.h"

#include <string>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/services/CloudService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "state/CloudSaving.h"
#include "state/ProgressRules.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

void SettingsScript::ResetStatics() {
    OnBloomChanged.Clear();
    hooks = {};
}

namespace {
// Skips an empty hook, since calling an empty std::function throws.
template <class Hook, class... Args> void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

void ShowMessage(const std::string& text) {
    Call(SettingsScript::hooks.showMessage, text);
}
} // namespace

void SettingsScript::OnEnable() {
    restoreCounter = 0;
    if (cloudSaveRestoreText)
        cloudSaveRestoreText->SetText(TextKeeper::GetLocalizationValue("RESTORE_SAVES_BUTTON"));
}

void SettingsScript::SoundOn(bool on) {
    Call(hooks.playClick);
    VarKeeper::SoundOn(on);
    Call(hooks.soundChanged, on);
}

void SettingsScript::MusicOn(bool on) {
    Call(hooks.playClick);
    VarKeeper::MusicOn(on);
    Call(hooks.musicChanged, on);
}

void SettingsScript::ShadowsOn(bool on) {
    Call(hooks.playClick);
    VarKeeper::ShadowsOn(on);
}

// The event carries no value, so the flag must be stored before it is raised for listeners that
// read it back.
void SettingsScript::BloomOn(bool on) {
    Call(hooks.playClick);
    VarKeeper::BloomOn(on);
    OnBloomChanged.Raise();
}

// With the maximum of 4 the label shows 3, 2 and 1 over the first three presses; the fourth shows
// 0, closes the panel and starts the restore. The count returns to 0, so another restore needs all
// the presses again.
void SettingsScript::RestoreCloudSave() {
    if (cloudSaveRestoreText)
        cloudSaveRestoreText->SetText(std::to_string(restoreCounterMax - (restoreCounter + 1)) + "...");
    ++restoreCounter;
    if (restoreCounter < restoreCounterMax) return;
    Call(hooks.hideRestorePanel, uiOfficeManager);
    restoreCounter = 0;
    StartSequence(Restore());
}

bool SettingsScript::IsRestorable(const CloudSaving& s) {
    ProgressRules::SnapshotLimits limits = CloudSaving::RestoreLimits();
    if (std::optional<std::string> problem = ProgressRules::SnapshotProblem(s.progress, limits)) {
        Debug::LogWarning("Restore: " + *problem);
        return false;
    }
    return true;
}

Sequence SettingsScript::Restore() {
    Ref<CloudSaving> cloud = CloudSaving::instance;
    if (!cloud) {
        ShowMessage(TextKeeper::GetLocalizationValue("RESTORE_SAVES_ERROR"));
        co_return;
    }
    cloud->doRestore = true;
    // Both flags are cleared before synchronizing, so that the outcome of an earlier attempt is
    // not taken for the answer to this one.
    cloud->restoreRefused = false;
    cloud->SetSaveRestoredFlag(false);
    cloud->ShowWaitScreen();
    bool good = true;
    float elapsed = 0;
    if (CloudService::instance().IsAvailable()) {
        CloudService::instance().Synchronize();
        // Polls once per frame, letting the game run on meanwhile, and gives up once the summed
        // frame times pass the limit. A timeout and an unavailable service end in the same error
        // message.
        while (!cloud->saveRestored) {
            co_await Wait::Frame();
            elapsed += Time::deltaTime();
            if (elapsed > kRestoreWaitSeconds) {
                good = false;
                break;
            }
        }
    } else {
        good = false;
    }
    cloud->HideWaitScreen();
    // Values from the cloud come from outside the game: a snapshot that could not be the player's own is
    // refused rather than applied.
    if (good && (cloud->restoreRefused || !IsRestorable(*cloud))) {
        Debug::LogWarning("Restore: the cloud save holds values the game cannot have; nothing was changed");
        good = false;
    }
    if (!good) {
        ShowMessage(TextKeeper::GetLocalizationValue("RESTORE_SAVES_ERROR"));
        cloud->SetSaveRestoredFlag(false);
        co_await Wait::Frame();
        co_return;
    }
    // Read before the setters overwrite it; the comparison below regenerates the missions only
    // when the restore altered the experience.
    float exp = VarKeeper::GetPlayerExp();
    // The whole snapshot is one change of progress: stored together, or not at all.
    VarKeeper::Change restore;
    VarKeeper::SetPlayerLevel(cloud->GetPlayerLevel());
    VarKeeper::SetPlayerExp(cloud->GetPlayerExp());
    VarKeeper::SetPlayerMoney(cloud->GetTotalMoney());
    VarKeeper::SetTotalTofu(cloud->GetTotalTofu());
    VarKeeper::SetOfficeLevel(cloud->GetOfficeLevel());
    VarKeeper::SetTofuLevel(cloud->GetTofuLevel());
    VarKeeper::SetStorageLevel(cloud->GetStorageLevel());
    VarKeeper::SetGarageLevel(cloud->GetGarageLevel());
    // An empty car list means that the owned cars stay, so it is not written.
    if (std::vector<std::string> cars = cloud->GetAvailableCars(); !cars.empty() && VarKeeper::instanceRef)
        VarKeeper::instanceRef->SetAvailableCars(cars);
    if (VarKeeper::GetPlayerExp() != exp && VarKeeper::instanceRef)
        VarKeeper::instanceRef->RegenerateMissions();
    cloud->TakeRestoredCounter();
    PlayerPrefs::SetInt("office_tutorial", 1);
    PlayerPrefs::SetInt("race_tutorial", 1);
    // Everything written since the change was opened depends on this commit. On failure the
    // sequence ends without the success message or the scene load.
    if (!restore.Commit()) {
        cloud->SetSaveRestoredFlag(false); // the player was told that progress could not be saved
        co_return;
    }
    ShowMessage(TextKeeper::GetLocalizationValue("RESTORE_SAVES_SUCCESS"));
    co_await Wait::Frame();
    // Holds the scene load back until the player has closed the message. With no hook connected
    // the loop ends at once.
    while (hooks.messageShown && hooks.messageShown())
        co_await Wait::Frame();
    Call(hooks.loadScene, std::string("OfficeScene"));
    cloud->SetSaveRestoredFlag(false);
}

void SettingsScript::RateTheApp() {
    Application::OpenURL(BuildInfo::storeUrl);
    // Stored on the press itself, whether or not the player goes on to leave a rating.
    PlayerPrefs::SetInt("RATE_THE_APP", 1);
    Call(hooks.rated);
}
