/*
 * Registers two screenshot scenes whose builders run when a scene is loaded, not at registration.
 * Each builder creates its objects and then fills in the public fields of one
 * ScreenshotCarKeyWatcher, which is handed everything it may show. The car scene makes its own
 * camera, lights and floor and instantiates every car up front, while the office scene takes all
 * of that from OfficeBuilding.
 */
#include "content/tools/CarShowcase.h"

#include "content/models/CarLooks.h"
#include "content/templates/CarTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSettings.h"
#include "vehicle/ScreenshotCarKeyWatcher.h"
#include "content/office/OfficeBuilding.h"

namespace CarShowcase {

void Register() {
    SceneManager::RegisterScene(sceneName, [](Scene&) {
        RenderSettings::SetAmbientLight(Color::FromBytes(150, 140, 135));
        RenderSettings::SetFog(false);

        GameObject& view = GameObject::Create("Main Camera");
        view.SetTag("MainCamera");
        Camera& camera = view.AddComponent<Camera>();
        camera.SetBackgroundColor(Color::FromBytes(196, 222, 238));
        camera.SetFieldOfView(30);
        // Three quarters from the front, a little above the roof.
        view.transform().SetPosition({7.5f, 4.5f, 9.5f});
        // LookAt derives the rotation from the current position, so it has to follow SetPosition.
        // From here the view drops 3.8 over about 12.1 of ground distance, roughly 17 degrees
        // downwards.
        view.transform().LookAt({0, 0.7f, 0});

        GameObject& carLight = GameObject::Create("CarLight");
        Light& sun = carLight.AddComponent<Light>();
        sun.SetColor(Color::FromBytes(255, 244, 228));
        sun.SetIntensity(1.1f);
        sun.SetShadows(LightShadows::Hard);
        carLight.transform().SetRotation(Quat::Euler(50, -30, 0));
        // Its yaw of 150 is 180 degrees away from the car light's -30, so the two lights shine
        // from opposite sides.
        GameObject& buildingLight = GameObject::Create("BuildingLight");
        buildingLight.AddComponent<Light>();
        buildingLight.transform().SetRotation(Quat::Euler(40, 150, 0));

        GameObject& floor = GameObject::Create("Floor");
        floor.AddComponent<MeshFilter>().SetSharedMesh(
            PrimitiveMeshes::Plane(40, 40, Color::FromBytes(90, 92, 96)));
        floor.AddComponent<MeshRenderer>();

        GameObject& cars = GameObject::Create("Cars");
        auto& watcher = GameObject::Create("ScreenshotCarKeyWatcher").AddComponent<ScreenshotCarKeyWatcher>();
        watcher.objType = ScreenshotCarKeyWatcher::ObjType::cars;
        watcher.carGroup = cars;
        // No building is made in this scene; the group is an empty object.
        watcher.buildGroup = GameObject::Create("Building");
        watcher.directionalLightCars = carLight;
        watcher.directionalLightBulding = buildingLight;
        // All cars stand at once under the one parent, and watcher.cars keeps the order of
        // CarLooks::Ids(). The Rigidbody is used without a null check, so every car template must
        // carry one.
        for (const std::string& id : CarLooks::Ids()) {
            GameObject& car = Instantiate(CarTemplates::ForVehicle(id), cars.transform());
            // On show, not on the road: nothing moves it.
            car.GetComponent<Rigidbody>()->SetIsKinematic(true);
            watcher.cars.emplace_back(car);
        }
    });

    SceneManager::RegisterScene(officeSceneName, [](Scene&) {
        // The office's own building, camera and lights; the tool shows one look of one room at a time.
        OfficeBuilding::Parts building = OfficeBuilding::Build();
        auto& watcher = GameObject::Create("ScreenshotCarKeyWatcher").AddComponent<ScreenshotCarKeyWatcher>();
        watcher.objType = ScreenshotCarKeyWatcher::ObjType::office;
        watcher.buildGroup = building.building;
        // The position in this array is the room's index in building.views, so both must keep the
        // same order: views[2], for example, goes to watcher.storage. A fifth room needs an entry
        // here and a higher loop limit.
        std::vector<Ref<GameObject>>* rooms[] = {&watcher.office, &watcher.tofu, &watcher.storage, &watcher.garage};
        for (size_t room = 0; room < 4; ++room)
            for (GameObject* look : building.views[room])
                rooms[room]->emplace_back(look);
    });
}

} // namespace CarShowcase
