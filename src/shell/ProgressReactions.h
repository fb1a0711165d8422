#pragma once
// What the rest of the game does when the progress changes: analytics, the purchase chime, the message
// that progress could not be saved.

// Connects the progress store's events to analytics, the office sounds and the message box. The start-up
// does this before the progress store is created, so that the first start's level-1 event is sent too.
class ProgressReactions {
public:
    // Subscribes to the events of VarKeeper and PlayerPrefs; calling it again changes nothing.
    static void Wire();
    // The localization key of the message shown when progress could not be saved.
    static constexpr const char* kNotSavedKey = "PROGRESS_NOT_SAVED";
};
