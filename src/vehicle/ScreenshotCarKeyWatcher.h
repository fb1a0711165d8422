#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// A screenshot tool for a showcase scene: shows one car, or one upgrade level of one office room, at a time,
// switched by the arrow keys.
class ScreenshotCarKeyWatcher : public Behaviour {
public:
    // What the showcase shows.
    enum class ObjType { cars = 0, office = 1 };

    // Shows the group and light of the mode and hides the other's, then the selected object.
    void Awake() override;
    // Steps through cars, rooms and upgrade levels on the release of an arrow key.
    void Update() override;
    // Limits the selection and shows the selected object alone.
    void Refresh();

    // The mode; set on the scene object.
    ObjType objType = ObjType::cars;
    // The cars with their light, and the rooms with theirs.
    Ref<GameObject> carGroup, buildGroup, directionalLightCars, directionalLightBulding;
    // One object per car.
    std::vector<Ref<GameObject>> cars;
    // One object per upgrade level of each room.
    std::vector<Ref<GameObject>> office, tofu, storage, garage;
    // The car shown, the room shown (0 office, 1 tofu, 2 storage, 3 garage) and its upgrade level.
    int activeCar = 0;
    int activeRoom = 0;
    int activeRoomUpgrade = 0;

private:
    std::vector<Ref<GameObject>>& Room(int room);
};
