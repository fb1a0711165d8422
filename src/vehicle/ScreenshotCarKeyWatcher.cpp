/*
 * Turns arrow key releases into a selection and makes the scene match it. Update only changes the
 * counters, which may briefly leave their range; Refresh brings them back and switches the
 * objects. Awake sets up the mode's group and light once, so a later change of objType would not
 * swap them.
 */
#include "vehicle/ScreenshotCarKeyWatcher.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace {

void ShowOnly(const std::vector<Ref<GameObject>>& objects, int selected) {
    // Everything is hidden first, so the previous selection need not be remembered. An index
    // outside the list, or an empty slot, leaves nothing shown.
    for (const Ref<GameObject>& object : objects)
        if (object) object->SetActive(false);
    if (selected >= 0 && selected < static_cast<int>(objects.size()) &&
        objects[static_cast<size_t>(selected)])
        objects[static_cast<size_t>(selected)]->SetActive(true);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

std::vector<Ref<GameObject>>& ScreenshotCarKeyWatcher::Room(int room) {
    switch (room) {
    case 1:
        return tofu;
    case 2:
        return storage;
    case 3:
        return garage;
    default:
        return office;
    }
}

void ScreenshotCarKeyWatcher::Awake() {
    bool showCars = objType == ObjType::cars;
    SetActive(directionalLightCars, showCars);
    SetActive(carGroup, showCars);
    SetActive(directionalLightBulding, !showCars);
    SetActive(buildGroup, !showCars);
    Refresh();
}

void ScreenshotCarKeyWatcher::Update() {
    if (objType == ObjType::cars) {
        if (Input::GetKeyUp("left")) {
            activeCar -= 1;
            Refresh();
        }
        if (Input::GetKeyUp("right")) {
            activeCar += 1;
            Refresh();
        }
        return;
    }
    // Each room stands on its own side of the building: turning the building brings the next one round.
    if (Input::GetKeyUp("up")) {
        activeRoom += 1;
        // Rooms have their own lists of levels, so a new room starts from its first level.
        activeRoomUpgrade = 0;
        if (buildGroup) buildGroup->transform().Rotate(glm::vec3(0, -90, 0));
        Refresh();
    }
    if (Input::GetKeyUp("down")) {
        activeRoom -= 1;
        activeRoomUpgrade = 0;
        if (buildGroup) buildGroup->transform().Rotate(glm::vec3(0, 90, 0));
        Refresh();
    }
    if (Input::GetKeyUp("right")) {
        activeRoomUpgrade += 1;
        Refresh();
    }
    if (Input::GetKeyUp("left")) {
        activeRoomUpgrade -= 1;
        Refresh();
    }
}

void ScreenshotCarKeyWatcher::Refresh() {
    if (objType == ObjType::cars) {
        // Cars stop at either end. The inner max keeps the upper bound at 0 for an empty list,
        // since std::clamp needs low <= high; ShowOnly then rejects index 0.
        activeCar = std::clamp(activeCar, 0, std::max(static_cast<int>(cars.size()) - 1, 0));
        ShowOnly(cars, activeCar);
        return;
    }
    // Rooms wrap round, unlike cars and levels: four quarter turns of the building bring back the
    // first room, so index and rotation stay in step.
    if (activeRoom < 0) activeRoom = 3;
    if (activeRoom > 3) activeRoom = 0;
    std::vector<Ref<GameObject>>& levels = Room(activeRoom);
    activeRoomUpgrade = std::clamp(activeRoomUpgrade, 0, std::max(static_cast<int>(levels.size()) - 1, 0));
    ShowOnly(levels, activeRoomUpgrade);
}
