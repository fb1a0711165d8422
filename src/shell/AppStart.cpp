/*
 * Wires up the settings in Awake, then leaves for the office in Start.
 */
#include "shell/AppStart.h"

#include "platform/core/SceneManager.h"
#include "shell/SettingsConnections.h"

void AppStart::Awake() {
    SettingsConnections::Connect();
}

void AppStart::Start() {
    // Calling an empty std::function would throw.
    if (beforeOffice) beforeOffice();
    SceneManager::LoadScene(kOfficeScene);
}
