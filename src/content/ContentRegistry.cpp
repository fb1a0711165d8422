/*
 * Runs the Register function of each content module in turn, the templates first and then the
 * scenes and screens. It holds no state, so repeated calls rely on each Register tolerating them.
 * A new module has to be added to this list for RegisterAll to include it.
 */
#include "content/ContentRegistry.h"

#include "content/ads/HouseAdScreen.h"
#include "content/race/RaceTemplates.h"
#include "content/scenes/CarShowcase.h"
#include "content/scenes/LoaderScene.h"
#include "content/scenes/OfficeScene.h"
#include "content/scenes/ResultsShowcase.h"
#include "content/scenes/RoadShowcase.h"
#include "content/scenes/StartScene.h"
#include "content/scenes/TrackScene.h"
#include "content/scenes/UiGallery.h"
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
    HouseAdScreen::Register();
    ResultsShowcase::Register();
}

} // namespace ContentRegistry
