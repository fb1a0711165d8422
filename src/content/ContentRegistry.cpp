#include "content/ContentRegistry.h"

#include "content/scenes/StartScene.h"

namespace ContentRegistry {

void RegisterAll() {
    StartScene::Register();
}

} // namespace ContentRegistry
