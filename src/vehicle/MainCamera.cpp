/*
 * Places the view once per frame from the car's position and yaw. InitialCamera must run first,
 * because LateUpdate does nothing until both transforms are known. ChaseTarget and ChaseStep are
 * pure functions that LateUpdate chains.
 */
#include "vehicle/MainCamera.h"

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
    cameraTransform->SetPosition(
        ChaseStep(cameraTransform->position(), target, Time::deltaTime(), smoothFactor));
    cameraTransform->LookAt(car);
    cameraTransform->Rotate(glm::vec3(cameraRotationOffset, 0, 0));
}
