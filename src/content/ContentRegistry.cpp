#include "content/ContentRegistry.h"

#include "content/scenes/StartScene.h"
#include "content/scenes/UiGallery.h"

namespace ContentRegistry {

void RegisterAll() {
    StartScene::Register();
    UiGallery::Register();
}

} // namespace ContentRegistry
