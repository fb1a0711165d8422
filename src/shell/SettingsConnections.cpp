/*
 * Fills the static hook table of SettingsScript with lambdas that forward to the audio, message,
 * scene-loading and analytics code. None captures anything, so calling Connect again just sets the
 * same behaviour.
 */
#include "shell/SettingsConnections.h"

#include <string>

#include "office/OfficeAudioManager.h"
#include "office/SimpleMessageScript.h"
#include "office/UIOfficeManager.h"
#include "shell/AnalyticsManager.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneScript.h"
#include "state/SettingsScript.h"

void SettingsConnections::Connect() {
    SettingsScript::Hooks& hooks = SettingsScript::hooks;
    hooks.playClick = [] { AudioManager::PlayButonClick(); };
    // The sound switch goes to both audio managers, while the music switch below reaches only the
    // office's.
    hooks.soundChanged = [](bool on) {
        AudioManager::SetSoundStatus(on);
        OfficeAudioManager::SetSoundStatus(on);
    };
    hooks.musicChanged = [](bool on) { OfficeAudioManager::SetMusicStatus(on); };
    hooks.showMessage = [](const std::string& text) { SimpleMessageScript::ShowMessage(text); };
    hooks.messageShown = [] {
        // Without a message box instance this answers false.
        return SimpleMessageScript::instance && SimpleMessageScript::instance->IsShown();
    };
    hooks.hideRestorePanel = [](const Ref<UIOfficeManager>& office) {
        if (office) office->HideCanvasRestoreCloudSave();
    };
    hooks.loadScene = [](const std::string& scene) { LoadSceneScript::LoadScene(scene); };
    hooks.rated = [] { AnalyticsManager::RateTheApp(); };
}
