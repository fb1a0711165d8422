#include "content/scenes/StartScene.h"

#include "content/ContentRegistry.h"
#include "content/TextAssets.h"
#include "content/office/TrackPreviewTable.h"
#include "content/VehicleCatalogue.h"
#include "content/office/ModelPictures.h"
#include "content/scenes/LoaderScene.h"
#include "content/sounds/InterfaceSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "shell/AppStart.h"
#include "shell/AudioManager.h"
#include "shell/ProgressReactions.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/TrackPreview.h"
#include "state/VarKeeper.h"

namespace StartScene {

void Register() {
    SceneManager::RegisterScene(ContentRegistry::startScene, [](Scene&) {
        // The progress store's events reach analytics and the sounds from its very creation on.
        ProgressReactions::Wire();
        // The localization store comes first: the progress store looks up capacities and production values
        // in the upgrade table as it is created.
        auto& texts = GameObject::Create("TextKeeper").AddComponent<TextKeeper>();
        texts.localization = TextAssets::Load("localization.xml");
        texts.upgrades = TextAssets::Load("upgrades.xml");

        GameObject& progress = GameObject::Create("VarKeeper");
        // The mission and car pictures are drawn from the 3D models just before the office opens.
        std::vector<TrackPreview::Preview> previews = TrackPreviewTable::Entries();
        for (TrackPreview::Preview& entry : previews)
            entry.image = ModelPictures::Mission(entry.roadType, entry.biome, entry.obstacle, entry.traffic);
        std::vector<VarKeeper::Vehicle> cars = VehicleCatalogue::Cars();
        for (VarKeeper::Vehicle& car : cars)
            car.image = ModelPictures::Car(car.id);
        progress.AddComponent<TrackPreview>().trackPreview = std::move(previews);
        progress.AddComponent<VarKeeper>().vehicles = std::move(cars);

        // The cloud copy of the progress reads the progress store as it is created.
        GameObject::Create("CloudSaving").AddComponent<CloudSaving>();

        // The interface sounds come after the progress store, whose sound flag they read as they are created.
        InterfaceSounds::Register();
        GameObject& sounds = GameObject::Create("AudioManager");
        auto& audio = sounds.AddComponent<AudioManager>();
        audio.startMission =
            InterfaceSounds::CreateSource(sounds, "startMission", InterfaceSounds::kStartMission);
        audio.buttonClick =
            InterfaceSounds::CreateSource(sounds, "buttonClick", InterfaceSounds::kButtonClick);
        audio.getMissionsAdReward = InterfaceSounds::CreateSource(sounds, "getMissionsAdReward",
                                                                  InterfaceSounds::kGetMissionsAdReward);
        audio.speedUpTofuProduction = InterfaceSounds::CreateSource(sounds, "speedUpTofuProduction",
                                                                    InterfaceSounds::kSpeedUpTofuProduction);

        // The loading overlay comes last of the long-lived components; every later change of scene goes
        // through it.
        LoaderScene::BuildOverlay();

        // The start-up object draws the pictures of the 3D models and hands over to the office.
        GameObject::Create("AppStart").AddComponent<AppStart>().beforeOffice = [] {
            ModelPictures::RenderAll();
        };
    });
}

} // namespace StartScene
