#include "shell/AppStart.h"

#include "platform/core/SceneManager.h"

void AppStart::Start() { SceneManager::LoadScene(kOfficeScene); }
