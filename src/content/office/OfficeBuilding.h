#pragma once
#include <array>
#include <string>
#include <vector>

class Camera;
class GameObject;
class Transform;

// The 3D part of "OfficeScene": the building with its four rooms and six looks per room, the display cars
// in the garage, the construction scaffold, the grounds, the camera and the lights.
namespace OfficeBuilding {
// Where the building's parts are, for the scene to wire.
struct Parts {
    // The building that turns.
    GameObject* building = nullptr;
    // Looks per level: [0] office, [1] tofu production, [2] storage, [3] garage; six each.
    std::array<std::vector<GameObject*>, 4> views;
    // The display cars' parent and one car per catalogue car, named by the car's identifier.
    GameObject* carGroup = nullptr;
    std::vector<GameObject*> cars;
    // The scaffold (with its animator).
    GameObject* construction = nullptr;
    // The camera.
    Camera* camera = nullptr;
};
// Builds the 3D scene into the scene being built.
Parts Build();
// The object name of a room look: "<Room>Level<n>", e.g. "GarageLevel6".
std::string LookName(int room, int level);
} // namespace OfficeBuilding
