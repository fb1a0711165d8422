#include "race/RaceSceneChange.h"

#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "shell/LoadSceneScript.h"

void RaceSceneChange::LoadScene(const std::string& name) {
    if (loader)
        loader(name);
    else
        DefaultLoad(name);
}

void RaceSceneChange::DefaultLoad(const std::string& name) {
    // A scene that this build does not have leaves the player where they are, with a log line, instead of
    // ending the game.
    if (!SceneManager::HasScene(name)) {
        Debug::LogError("RaceSceneChange: there is no scene named \"" + name + "\" to load");
        return;
    }
    LoadSceneScript::LoadScene(name);
}

void RaceSceneChange::SetLoader(Loader replacement) {
    loader = std::move(replacement);
}

void RaceSceneChange::ResetStatics() {
    loader = nullptr;
}
