/*
 * Polls the keyboard and mouse once per frame and moves the main camera directly. Holding space
 * prepares the scene through the references set on the object, each of which may be empty. The
 * flying code below it runs whether or not space is held, and freeRotate picks between free flight
 * and a fixed shot.
 */
#include "vehicle/ScreenUtil.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "race/RaceManager.h"

void ScreenUtil::Awake() {
    AudioListener::SetPause(true);
}

void ScreenUtil::Update() {
    Camera* main = Camera::main();
    if (Input::GetKey("space")) {
        if (GameObject* player = GameObject::FindWithTag("Player"))
            for (const char* child : {"CatchedStars", "CatchedCoins", "current_drift_score",
                                      "current_drift_multiplier", "current_drift_desc"})
                if (Transform* t = player->transform().Find(child)) t->gameObject().SetActive(false);
        if (camera) camera->SetNearClipPlane(0.01f);
        if (raceInterface) raceInterface->SetActive(false);
        if (rm) {
            rm->PauseGame();
            // The chase camera checks the race driver's camera flag in LateUpdate; left on, it
            // would overwrite the flown position every frame.
            rm->SetCameraActive(false);
        }
        // Space reads as held on every frame, so the flag makes this shift happen once instead of
        // piling up.
        if (!freeRotate && !rotated && main) {
            rotated = true;
            main->transform().Translate(glm::vec3(50, 50, 0), Space::World);
            main->transform().Rotate(glm::vec3(0, -30, -15), Space::World);
        }
    }
    if (!main) return;
    Transform& view = main->transform();
    if (freeRotate) {
        view.Rotate(glm::vec3(0, Input::GetAxis("Mouse X") * sensitivity, 0));
        view.Rotate(glm::vec3(-(Input::GetAxis("Mouse Y") * sensitivity), 0, 0));
        if (Input::GetKey("w")) view.Translate(glm::vec3(0, 0, moveSpeed));
        if (Input::GetKey("s")) view.Translate(glm::vec3(0, 0, -moveSpeed));
        if (Input::GetKey("a")) view.Translate(glm::vec3(-moveSpeed, 0, 0));
        if (Input::GetKey("d")) view.Translate(glm::vec3(moveSpeed, 0, 0));
    } else {
        // World axes keep the tilted fixed shot travelling straight along z.
        if (Input::GetKey("w")) view.Translate(glm::vec3(0, 0, 5 * moveSpeed), Space::World);
        if (Input::GetKey("s")) view.Translate(glm::vec3(0, 0, -5 * moveSpeed), Space::World);
    }
}
