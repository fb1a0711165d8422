#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class Camera;
class GameObject;
class Transform;

// The office building: turns it to face the chosen room, shows each room's look for its level and drops the
// active car into the garage.
class OfficeManager : public Behaviour {
public:
    // The building.
    Ref<Transform> wholeOffice;
    // The direction the building turns to (degrees about the vertical axis).
    glm::quat sceneRotation{1, 0, 0, 0};
    // How quickly it turns.
    float smoothRotation = 3;
    // One look per level of each room; element i is the look of level i + 1.
    std::vector<Ref<GameObject>> officeUpgradeViews;
    std::vector<Ref<GameObject>> garageUpgradeViews;
    std::vector<Ref<GameObject>> storageUpgradeViews;
    std::vector<Ref<GameObject>> tofuUpgradeViews;
    // One display car per catalogue car, each named by the car's identifier, and where each rests.
    std::vector<Ref<GameObject>> playersCars;
    std::vector<glm::vec3> playersCarsPositions;
    // The cars' parent and its poses: on the floor in the small garages, three-quarters to the camera; from
    // level 6 on the lift's platform, square with it (turned three-quarters it looked askew on the lift).
    Ref<Transform> carGroupGarage;
    glm::vec3 carGroupLowPos{6.23f, 0.35f, -5.25f};
    glm::vec3 carGroupHighPos{6.0f, 0.85f, -5.25f};
    float carGroupLowTurn = 60;
    float carGroupHighTurn = 90;
    // Whether the building eases toward `sceneRotation` (off while a finger turns it).
    bool rotating = true;
    // The office camera.
    Ref<Camera> mainCamera;

    // Remembers the cars' resting positions and shows the rooms' looks.
    void Awake() override;
    // Places the car group and drops the active car in.
    void Start() override;
    // Eases the building toward its target direction.
    void Update() override;

    // Turns the building to face `rotate` degrees about the vertical axis.
    void SetSceneRotation(int rotate);
    // Shows each room's look for its level, and places the car group.
    void UpdateView();
    // Shows only the active car and drops it into the garage (the argument is not used).
    void ChangeCar(const std::string& unused = "");
    // Raises the car group from garage level 6 on.
    void UpdateCarGroupPos();
    // Lets the building ease toward its target again.
    void EnableRotation() { rotating = true; }
    // Stops the easing.
    void DisableRotation() { rotating = false; }

private:
    Sequence DropCar(Ref<GameObject> car, glm::vec3 rest);
    SequenceHandle drop_;
};
