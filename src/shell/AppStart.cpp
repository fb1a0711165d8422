/*
 * Runs the optional beforeOffice hook, then loads the office scene.
 */
#include "shell/AppStart.h"

#include "platform/core/SceneManager.h"

void AppStart::Start() {
    if (beforeOffice) beforeOffice();
    SceneManager::LoadScene(kOfficeScene);
}
