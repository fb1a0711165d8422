#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;

// One alarm-light sprite of a traffic car: it keeps facing the camera.
class AlarmTrafficLight : public Behaviour {
public:
    // Finds the main camera and the sprite's own transform.
    void Awake() override;
    // Turns the sprite to look at the camera, with world up as up.
    void Update() override;
    // Hides the sprite's own object (for animations and controls).
    void Hide();

    // The main camera.
    Ref<Camera> c;
    // The camera's transform.
    Ref<Transform> ct;
    // The sprite's own transform.
    Ref<Transform> t;
};
