/*
 * Turns a sprite toward the main camera found once in Awake; without a camera, Update leaves its
 * rotation alone.
 */
#include "race/AlarmTrafficLight.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void AlarmTrafficLight::Awake() {
    c = Camera::main();
    if (c) ct = c->transform();
    t = transform();
}

void AlarmTrafficLight::Update() {
    if (ct && t) t->LookAt(ct->position(), glm::vec3(0, 1, 0));
}

void AlarmTrafficLight::Hide() {
    gameObject().SetActive(false);
}
