/*
 * Assembles the office hub from scratch each time the scene's builder runs. The building and the
 * two managers come first, then the canvas with the main screen, then the full-screen panels, with
 * the overlays last. Parts are linked by hand as soon as both ends exist, so the order of the
 * calls is also their order of dependency. Under the shared canvas the order also decides what
 * covers what, since later children are drawn over earlier ones.
 */
#include "content/scenes/OfficeScene.h"

#include <string>

#include "content/office/CloudRestorePanel.h"
#include "content/office/GaragePanel.h"
#include "content/office/LanguagePanel.h"
#include "content/office/MissionBoardPanel.h"
#include "content/office/OfficeAds.h"
#include "content/office/OfficeAnimations.h"
#include "content/office/OfficeAudio.h"
#include "content/office/OfficeBuilding.h"
#include "content/office/OfficeMainScreen.h"
#include "content/office/OfficeSceneContext.h"
#include "content/office/OfficeTutorialPanel.h"
#include "content/office/ProductionPanels.h"
#include "content/office/SettingsPanel.h"
#include "content/office/ShopPanel.h"
#include "content/office/SpeedUpPanel.h"
#include "content/office/SupportPanel.h"
#include "content/office/UpgradePanel.h"
#include "content/race/MessageBoxBuilder.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "office/FillBar.h"
#include "office/GeneralCanvasSwipe.h"
#include "office/OfficeAmbience.h"
#include "office/OfficeManager.h"
#include "office/UIOfficeActionsPanel.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "office/UIOfficeTopPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CanvasRescale.h"

namespace OfficeScene {

namespace {
using namespace UiKit;

void Build() {
    // Runs before the screens are made, because their pictures are fetched by sprite name.
    GameSprites::Build();
    GameObject& audio = OfficeAudio::Create();
    OfficeBuilding::Parts building = OfficeBuilding::Build();

    GameObject& officeObject = GameObject::Create("OfficeManager");
    auto& office = officeObject.AddComponent<OfficeManager>();
    office.wholeOffice = &building.building->transform();
    office.mainCamera = building.camera;
    office.carGroupGarage = &building.carGroup->transform();
    // The index into `views` is fixed by position: 0 is the office, 1 tofu, 2 storage and 3 the
    // garage. Storage comes before the garage here, so a new kind of room must keep this order in
    // step with the building.
    for (GameObject* look : building.views[0])
        office.officeUpgradeViews.emplace_back(look);
    for (GameObject* look : building.views[1])
        office.tofuUpgradeViews.emplace_back(look);
    for (GameObject* look : building.views[2])
        office.storageUpgradeViews.emplace_back(look);
    for (GameObject* look : building.views[3])
        office.garageUpgradeViews.emplace_back(look);
    for (GameObject* car : building.cars)
        office.playersCars.emplace_back(car);

    GameObject& managerObject = GameObject::Create("UIOfficeManager");
    auto& manager = managerObject.AddComponent<UIOfficeManager>();
    // Set before the main screen is built, since that builder is handed this manager.
    manager.officeManager = &office;
    manager.construction = building.construction;

    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("OfficeInterface");
    canvasObject.AddComponent<Canvas>();
    // A match of 0 scales by width alone. With the 1080 x 1920 reference, a 720 x 1600 phone gets
    // a scale of 720 / 1080 = 0.67 and a canvas 2400 units tall, so extra height becomes free
    // space.
    canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
    // Wide screens (tablets, landscape windows) fit the height, so the portrait layout stays whole.
    canvasObject.AddComponent<CanvasRescale>().tabletMatch = 1;
    Transform& canvas = canvasObject.transform();

    OfficeMainScreen::Parts main = OfficeMainScreen::Build(canvas, manager, office);
    auto& swipe = main.screen->AddComponent<GeneralCanvasSwipe>();
    swipe.officeManager = &office;
    swipe.building = &building.building->transform();
    swipe.roomsPanel = main.rooms;
    // Added to the audio object only now, because it needs the rooms panel, which the main screen
    // has just made. The swipe above is given the same panel, so both work from one source.
    audio.AddComponent<OfficeAmbience>().roomsPanel = main.rooms;

    // The panels, each from its own file, in this order: later ones find the earlier ones they work with.
    OfficeSceneContext context{canvas, *main.screen, manager, office, *main.rooms, *main.top};
    // The context is a local that ends with Build. A callback that a panel subscribes must capture
    // the objects it needs, not the context.
    ProductionPanels::AddTo(context);
    MissionBoardPanel::AddTo(context);
    UpgradePanel::AddTo(context);
    GaragePanel::AddTo(context);
    ShopPanel::AddTo(context);
    SettingsPanel::AddTo(context);
    CloudRestorePanel::AddTo(context);
    SupportPanel::AddTo(context);
    SpeedUpPanel::AddTo(context);
    LanguagePanel::AddTo(context);
    OfficeAds::AddTo(context);
    // Placed after the panels and before the tutorial, so the overlay covers the former and stays
    // under the latter.
    OfficeMainScreen::BuildConstructionOverlay(canvas, manager);
    OfficeTutorialPanel::AddTo(context);
    // Last, so that a message (a restore, a sent report, no ad to show) covers everything else.
    MessageBoxBuilder::Build(canvas);
    // Every screen is laid out inside the safe area; the panels' backgrounds reach out to the edges.
    KeepInSafeArea(canvas);
}
} // namespace

// Builds nothing itself: the lambda is kept under the scene's name and does the work when the
// scene manager calls it. The scene argument goes unused, as the objects are created through
// GameObject.
void Register() {
    SceneManager::RegisterScene(sceneName, [](Scene&) { Build(); });
}

} // namespace OfficeScene
