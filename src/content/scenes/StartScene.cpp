#include "content/scenes/StartScene.h"

#include "content/ContentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace StartScene {

void Register() {
    SceneManager::RegisterScene(ContentRegistry::startScene, [](Scene&) {
        // The long-lived stores, the cloud component, the interface sounds and the loading overlay join this
        // scene as they are built; the start-up object hands over to the office.
        GameObject::Create("AppStart");
    });
}

} // namespace StartScene
