#include "vehicle/MainCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "race/RaceManager.h"
#include "vehicle/CarManager.h"

void MainCamera::InitialCamera() {
    if (RaceManager::carManager) playersCar = RaceManager::carManager->carTransform;
    camera = Camera::main();
    if (!camera) return;
    cameraTransform = camera->transform();
    // The first chase step turns the camera to the car anyway.
    cameraTransform->Rotate(glm::vec3(40, 0, 0));
}

void MainCamera::Shake(float metres) {
    // A harder hit than the one still shaking takes over; a lighter one only starts it afresh.
    shakeStrength_ = shakeLeft_ > 0 ? std::max(shakeStrength_ * shakeLeft_ / kShakeTime, metres) : metres;
    shakeLeft_ = kShakeTime;
}

glm::vec3 MainCamera::ChaseTarget(glm::vec3 carPosition, float carYaw, glm::vec3 offset) {
    // At yaw 0 the default offset (0, -140, 100) puts the target 140 above the car and 100 behind
    // it.
    return carPosition - Quat::AngleAxis(carYaw, glm::vec3(0, 1, 0)) * offset;
}

glm::vec3 MainCamera::ChaseStep(glm::vec3 camera, glm::vec3 target, float dt, float smoothFactor) {
    // The clamp prevents overshoot: at factor 10, 0.02 s covers a fifth of the gap and 0.1 s or
    // more lands on the target.
    return camera + (target - camera) * Mathf::Clamp01(dt * smoothFactor);
}

void MainCamera::LateUpdate() {
    if (!raceManager || !raceManager->IsCameraActive() || !playersCar || !cameraTransform) return;
    glm::vec3 car = playersCar->position();
    glm::vec3 target = ChaseTarget(car, playersCar->eulerAngles().y, mainCameraOffset);
    // The chase follows from where the camera would stand without the shake.
    glm::vec3 chased =
        ChaseStep(cameraTransform->position() - shakeOffset_, target, Time::deltaTime(), smoothFactor);
    shakeOffset_ = glm::vec3(0.0f);
    if (shakeLeft_ > 0) {
        shakeLeft_ = std::max(shakeLeft_ - Time::deltaTime(), 0.0f);
        float amplitude = shakeStrength_ * shakeLeft_ / kShakeTime;
        // A fast wobble of its own, so the shake leaves the game's random numbers alone.
        float t = shakeLeft_ * 60;
        shakeOffset_ =
            glm::vec3(std::sin(t * 2.3f), 0.5f * std::sin(t * 1.7f), std::cos(t * 2.9f)) * amplitude;
    }
    cameraTransform->SetPosition(chased + shakeOffset_);
    cameraTransform->LookAt(car + shakeOffset_ * 0.5f);
    cameraTransform->Rotate(glm::vec3(cameraRotationOffset, 0, 0));
}
