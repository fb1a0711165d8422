#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;
class RaceManager;
class Transform;

// The chase camera of a run: it trails the car at a fixed offset in the car's heading frame, closes in on
// that place a little every frame, looks at the car and then tilts by a fixed angle. Pitch and roll of the
// car do not move it.
class MainCamera : public Behaviour {
public:
    // Takes the car and the scene's main camera; called by the race driver after the car is set up.
    void InitialCamera();
    // After every frame's updates, while the race driver lets the camera follow: one chase step.
    void LateUpdate() override;

    // The place the camera heads for: the car's position less the offset turned by the car's yaw.
    static glm::vec3 ChaseTarget(glm::vec3 carPosition, float carYaw, glm::vec3 offset);
    // One chase step of a camera at `camera` toward `target` over dt seconds: the camera's new position.
    static glm::vec3 ChaseStep(glm::vec3 camera, glm::vec3 target, float dt, float smoothFactor);
    // Shakes the view after a crash: up to `metres` off its place at once, settling over kShakeTime.
    void Shake(float metres);

    // Seconds a shake takes to settle.
    static constexpr float kShakeTime = 0.45f;

    // (scene) How fast the camera closes in on its place, per second.
    float smoothFactor = 10;
    // (scene) Offset subtracted from the car's position in the car's heading frame.
    glm::vec3 mainCameraOffset{0, -140, 100};
    // (scene) Extra turn about the camera's own x axis after looking at the car, in degrees.
    float cameraRotationOffset = -40;
    // The race driver, for its camera flag; set on the scene object.
    Ref<RaceManager> raceManager;
    // The scene's main camera and its transform.
    Ref<Camera> camera;
    Ref<Transform> cameraTransform;
    // The car's transform.
    Ref<Transform> playersCar;

private:
    float shakeStrength_ = 0;
    float shakeLeft_ = 0;
    glm::vec3 shakeOffset_{0.0f};
};
