/*
 * Builds the 3D office scene from generated meshes that share one material: light and fog, camera,
 * yard, the building with its rooms, the display cars and the scaffold. The rooms are made in one
 * common quarter and turned into place around the building's centre, so turning the whole building
 * brings another room before the fixed camera. Build returns pointers to the pieces that change
 * later, while choosing the visible look and car is left to the caller.
 */
#include "content/office/OfficeBuilding.h"

#include <memory>

#include "content/models/CarLooks.h"
#include "content/models/CarModel.h"
#include "content/models/ModelObjects.h"
#include "content/models/NatureModels.h"
#include "content/office/OfficeAnimations.h"
#include "content/office/OfficeRoomModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Animator.h"
#include "state/Biome.h"

namespace OfficeBuilding {

namespace {
using OfficeRoomModels::Room;

// Indexed by room number minus one, in the same order as kRoomTurn and Parts::views; reordering
// one means reordering all three.
const char* kRoomNames[] = {"Office", "Tofu", "Storage", "Garage"};
// Each room's quarter: the turn that carries the office's quarter (open to -z) onto it. The building
// turns by the opposite angle to show it.
const float kRoomTurn[] = {0, 90, 180, -90};

using ModelObjects::AddMesh;
using ModelObjects::Child;

// A display car: the race car's body and wheels, with nothing that drives.
GameObject& DisplayCar(Transform& parent, const std::string& id, const std::shared_ptr<Material>& material) {
    const CarModel look = CarLooks::For(id);
    GameObject& car = Child(parent, id);
    AddMesh(Child(car.transform(), "CarBody"), look.BuildBody(), material);
    // The four wheels share one mesh.
    const std::shared_ptr<Mesh> wheel = look.BuildWheel();
    // Wheel centres sit one radius above the car's origin, so the tyres touch its ground plane. A
    // track of 1.5, for example, puts them at x -0.75 and 0.75.
    const float halfTrack = look.track * 0.5f, halfBase = look.wheelBase * 0.5f, r = look.wheelRadius;
    for (glm::vec3 at : {glm::vec3(-halfTrack, r, halfBase), glm::vec3(halfTrack, r, halfBase),
                         glm::vec3(-halfTrack, r, -halfBase), glm::vec3(halfTrack, r, -halfBase)})
        AddMesh(Child(car.transform(), "Wheel", at), wheel, material);
    return car;
}
} // namespace

// The mask keeps the index within the four names: room 4 gives index 3, "Garage", and room 5 wraps
// round to "Office".
std::string LookName(int room, int level) {
    return std::string(kRoomNames[(room - 1) & 3]) + "Level" + std::to_string(level);
}

Parts Build() {
    Parts parts;
    auto material = std::make_shared<Material>("Office");
    RenderSettings::SetAmbientLight(Color::FromBytes(150, 146, 150));
    RenderSettings::SetFog(true);
    // Fog and camera background have the same colour, so the far ground fades into the sky without
    // an edge.
    RenderSettings::SetFogColor(Color::FromBytes(186, 220, 240));
    // The camera stands 25 units from the building's centre, so the rooms lie before the fog
    // begins.
    RenderSettings::SetFogStartDistance(40);
    RenderSettings::SetFogEndDistance(110);

    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag("MainCamera");
    Camera& camera = view.AddComponent<Camera>();
    camera.SetBackgroundColor(Color::FromBytes(186, 220, 240));
    camera.SetFieldOfView(44);
    // In front of the building, looking down into the room that faces it (the front-left quarter).
    view.transform().SetPosition({-3.6f, 3.4f, -25.0f});
    // Both points have x -3.6, so the camera looks straight along z and tilts down by about 5
    // degrees (1.8 over 21).
    view.transform().LookAt({-3.6f, 1.6f, -4.0f});
    parts.camera = &camera;

    GameObject& sunObject = GameObject::Create("Sun");
    Light& sun = sunObject.AddComponent<Light>();
    sun.SetColor(Color::FromBytes(255, 242, 224));
    sun.SetIntensity(1.05f);
    sunObject.transform().SetRotation(Quat::Euler(52, 28, 0));
    GameObject& fillObject = GameObject::Create("FillLight");
    Light& fill = fillObject.AddComponent<Light>();
    fill.SetColor(Color::FromBytes(190, 210, 255));
    fill.SetIntensity(0.35f);
    // Turned almost opposite to the sun, -150 against 28 degrees, so the weaker bluish light
    // reaches the faces the sun leaves dark.
    fillObject.transform().SetRotation(Quat::Euler(25, -150, 0));

    GameObject& grounds = GameObject::Create("Grounds");
    AddMesh(grounds, OfficeRoomModels::Grounds(), material);
    // A few trees around the yard, kept clear of the view into the rooms.
    const glm::vec3 trees[] = {{-16, 0, 6},  {-19, 0, -4}, {15, 0, -9}, {18, 0, 3}, {12, 0, 16},
                               {-13, 0, 17}, {-24, 0, 14}, {25, 0, 12}, {3, 0, 24}, {-6, 0, 28}};
    int kind = 0;
    for (glm::vec3 at : trees) {
        // The turn is derived from the position, so the trees differ but come out the same each
        // time.
        GameObject& tree = Child(grounds.transform(), "Tree", at, Quat::Euler(0, at.x * 17.0f, 0));
        AddMesh(tree, NatureModels::Tree(Biome::Grass, kind++ % 2), material);
    }

    GameObject& building = GameObject::Create("Building");
    parts.building = &building;
    AddMesh(Child(building.transform(), "Roof"), OfficeRoomModels::Roof(), material);
    for (int room = 1; room <= 4; ++room) {
        // The group stays at the building's origin and is only turned; shell and looks inside it
        // need no offset of their own.
        GameObject& group = Child(building.transform(), std::string(kRoomNames[room - 1]) + "Room", {0, 0, 0},
                                  Quat::Euler(0, kRoomTurn[room - 1], 0));
        AddMesh(Child(group.transform(), "Shell"), OfficeRoomModels::Shell(static_cast<Room>(room)),
                material);
        for (int level = 1; level <= OfficeRoomModels::kLevels; ++level) {
            GameObject& look = Child(group.transform(), LookName(room, level));
            AddMesh(look, OfficeRoomModels::Look(static_cast<Room>(room), level), material);
            // Levels are added in rising order, so level n of a room is at views[room - 1][n - 1].
            parts.views[room - 1].push_back(&look);
        }
    }

    // The cars' parent sits in the garage's quarter; the office lifts it onto the platform at level 6.
    // Seen from the front, the car stands three-quarters to the camera.
    GameObject& cars =
        Child(building.transform(), "CarGroupGarage", {6.23f, 0.35f, -5.25f}, Quat::Euler(0, -90 + 150, 0));
    // The group hangs from the building and not from the garage's own group, so its position is in
    // building space and the garage's -90 degrees are added by hand: -90 + 150 gives 60.
    parts.carGroup = &cars;
    // The cars all stand at the group's origin, in the order of CarLooks::Ids.
    for (const std::string& id : CarLooks::Ids())
        parts.cars.push_back(&DisplayCar(cars.transform(), id, material));

    GameObject& scaffold = GameObject::Create("Construction");
    AddMesh(scaffold, OfficeRoomModels::Scaffold(), material);
    // The construction clip turns this child by its name, "Crane".
    AddMesh(Child(scaffold.transform(), "Crane", {-9.5f, 0, 9.5f}), OfficeRoomModels::Crane(), material);
    scaffold.AddComponent<Animator>().SetController(OfficeAnimations::Construction());
    // The scaffold is a root object, so it doesn't turn with the building, and it stays hidden
    // until a room is built.
    scaffold.SetActive(false);
    parts.construction = &scaffold;
    return parts;
}

} // namespace OfficeBuilding
