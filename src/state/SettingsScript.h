#pragma once
// The settings panel of the office: the sound, music, shadow and bloom switches, the rating link, and the
// restore of a cloud save behind a four-press confirmation.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class Text;
class UIOfficeManager;

class SettingsScript : public Behaviour {
public:
    // Each time the panel is shown the restore count starts again.
    void OnEnable() override;

    // The panel's switches: the click, the stored flag, then whoever follows it.
    void SoundOn(bool on);
    void MusicOn(bool on);
    void ShadowsOn(bool on);
    void BloomOn(bool on);
    // The restore panel's confirmation button: counts down three presses; the fourth restores.
    void RestoreCloudSave();
    // The rate button: the game's store page, remembered and reported.
    void RateTheApp();

    // Whether a snapshot of the cloud may be applied: progress the game could have made (levels within their
    // tables, experience within what the level holds, no negative money, tofu within the storage, only cars
    // of the catalogue and among them the car a restore drives).
    static bool IsRestorable(const class CloudSaving& snapshot);

    Ref<Text> cloudSaveRestoreText;
    Ref<UIOfficeManager> uiOfficeManager;
    int restoreCounter = 0;
    int restoreCounterMax = 4;

    // Raised when the bloom switch changes.
    using BloomChanged = Event<>;
    static inline BloomChanged OnBloomChanged;

    // What the panel reaches beyond the progress store: the sounds, the message box and the restore panel of
    // the office, the loading of scenes and the analytics of the shell. The start-up connects them
    // (SettingsConnections); one left empty does nothing, and an unconnected message box reads as closed.
    struct Hooks {
        // Plays the button click that every switch starts with.
        std::function<void()> playClick;
        // The sound flag changed: the shared and the office sounds follow it.
        std::function<void(bool on)> soundChanged;
        // The music flag changed: the office music follows it.
        std::function<void(bool on)> musicChanged;
        // Shows the modal message box with this text.
        std::function<void(const std::string& text)> showMessage;
        // Whether the message box is still shown.
        std::function<bool()> messageShown;
        // Closes the restore panel of this office screen manager.
        std::function<void(const Ref<UIOfficeManager>& office)> hideRestorePanel;
        // Loads a scene through the loading overlay.
        std::function<void(const std::string& scene)> loadScene;
        // Sends the analytics event of rating the game.
        std::function<void()> rated;
    };
    static inline Hooks hooks;
    // Restores the class-construction state (tests).
    static void ResetStatics();

    // Seconds of game time a restore waits for the cloud.
    static constexpr float kRestoreWaitSeconds = 15;

private:
    Sequence Restore();
};
