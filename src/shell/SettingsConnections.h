#pragma once
// Connects the settings panel of the progress store's layer to the office and the shell.

// Gives SettingsScript its hooks: the interface and office sounds, the office's message box and restore
// panel, the loading overlay and the analytics events. The start-up calls it once the long-lived components
// exist.
class SettingsConnections {
public:
    // Sets every hook of SettingsScript::hooks to the game's own components.
    static void Connect();
};
