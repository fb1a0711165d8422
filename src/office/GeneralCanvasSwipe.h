#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class OfficeManager;
class Transform;
class UIOfficeRoomsPanel;

// Turns the building under the player's finger on the main screen and changes room when the swipe was long
// or quick enough: to the right goes to the next room, to the left to the previous one.
class GeneralCanvasSwipe : public Behaviour {
public:
    // The building and its rooms.
    Ref<OfficeManager> officeManager;
    Ref<Transform> building;
    Ref<UIOfficeRoomsPanel> roomsPanel;
    // Seconds the finger has been moving.
    float swipeTime = 0;
    // Screen dots per inch, taken on Awake.
    float screenDpi = 0;
    // A finger is turning the building.
    bool isTouch = false;
    // Where the finger went down, and how far it has gone (inches).
    glm::vec2 startPos{0.0f};
    float diff = 0;
    // Direction of the swipe: 1 to the right, -1 to the left.
    int dir = 1;
    // The building's rotation when the finger went down, and the one it is turned to.
    glm::quat currentRotation{1, 0, 0, 0};
    glm::quat targetRotation{1, 0, 0, 0};
    // The same as angles about the vertical axis (degrees): the turn of the swipe so far.
    float targetRotationAngles = 0;
    float currentRotationAngles = 0;

    // Reads the screen's dots per inch.
    void Awake() override;
    // Follows the first finger.
    void Update() override;

    // The turn in degrees of a swipe of `inches` (signed, to the right positive).
    static float SwipeAngle(float inches);
    // The room step a finished swipe makes: 1 next room, -1 previous room, 0 none.
    static int RoomStep(float angle, float seconds);
};
