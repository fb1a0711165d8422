#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;
class GameObject;
class RaceManager;

// A screenshot tool for a copy of the race scene: holding space freezes the run, hides the drift texts, the
// caught-pickup animations and the race screen and stops the chase camera; the mouse and W, A, S, D then fly
// the camera. It pauses all sound as soon as it exists, so it belongs only in scenes made for screenshots.
class ScreenUtil : public Behaviour {
public:
    // Pauses all sound.
    void Awake() override;
    // Freezes the run while space is held and flies the camera.
    void Update() override;

    // The race driver; set on the scene object.
    Ref<RaceManager> rm;
    // The race screen's root object; set on the scene object.
    Ref<GameObject> raceInterface;
    // The camera whose near plane comes close for the shot; set on the scene object.
    Ref<Camera> camera;
    // Degrees of turn per unit of mouse movement.
    float sensitivity = 10;
    // Distance flown per frame.
    float moveSpeed = 1;
    // Whether the mouse turns the camera and W, A, S, D fly it along its own axes.
    bool freeRotate = true;
    // Whether the fixed shot's offset was applied (without free rotation).
    bool rotated = false;
};
