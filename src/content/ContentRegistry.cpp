/*
 * Runs one fixed chain of Register calls, templates before scenes, and keeps no state of its own,
 * so RegisterAll can be repeated only as long as each Register in the chain can.
 */
#include "content/ContentRegistry.h"

#include "content/ads/HouseAdScreen.h"
#include "content/race/RaceTemplates.h"
#include "content/tools/CarShowcase.h"
#include "content/scenes/LoaderScene.h"
#include "content/scenes/OfficeScene.h"
#include "content/tools/ResultsShowcase.h"
#include "content/tools/RoadShowcase.h"
#include "content/scenes/StartScene.h"
#include "content/scenes/TrackScene.h"
#include "content/tools/UiGallery.h"
#include "content/templates/CarTemplates.h"
#include "content/templates/RoadTemplates.h"

namespace ContentRegistry {

void RegisterAll() {
    CarTemplates::Register();
    RoadTemplates::Register();
    RaceTemplates::Register();
    StartScene::Register();
    LoaderScene::Register();
    UiGallery::Register();
    RoadShowcase::Register();
    CarShowcase::Register();
    TrackScene::Register();
    OfficeScene::Register();
    // Hands the rewarded-video service its presenter instead of adding a scene; a repeat passes
    // the same function again.
    HouseAdScreen::Register();
    ResultsShowcase::Register();
}

} // namespace ContentRegistry
