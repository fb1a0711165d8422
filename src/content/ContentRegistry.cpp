#include "content/ContentRegistry.h"

#include "content/scenes/RoadShowcase.h"
#include "content/scenes/StartScene.h"
#include "content/scenes/UiGallery.h"
#include "content/templates/RoadTemplates.h"

namespace ContentRegistry {

void RegisterAll() {
    StartScene::Register();
    UiGallery::Register();
    RoadTemplates::Register();
    RoadShowcase::Register();
}

} // namespace ContentRegistry
