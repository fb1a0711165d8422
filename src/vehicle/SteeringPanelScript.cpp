/*
 * Rewrites the car's steering and brake every frame from the current input. Keys are read first
 * and touches afterwards, so a touch overrides a key in the same frame. Touches are split by
 * whether they lie over the interface: those can only brake, the others can only steer. Start must
 * have run, because the screen limits are measured there once.
 */
#include "vehicle/SteeringPanelScript.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/SystemInfo.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "race/RaceManager.h"
#include "vehicle/CarManager.h"

void SteeringPanelScript::Start() {
    if (breakButton) {
        breakButtonTransform = dynamic_cast<RectTransform*>(&breakButton->transform());
        breakButtonBackground = breakButton->GetComponent<Image>();
        if (breakButton->transform().childCount() > 0)
            breakButtonImage = breakButton->transform().GetChild(0).gameObject().GetComponent<Image>();
    }
    // A 1920 by 1080 screen gives a centre line at 960 and a steering limit at 810, which is taken
    // from the height despite the field's name.
    centralBorderPoint = static_cast<float>(Screen::width() / 2);
    widthThreshold = static_cast<float>(Screen::height()) * 0.75f;
}

void SteeringPanelScript::Update() {
    CarManager* car = RaceManager::carManager.get();
    if (car) {
        // Left wins when both keys are held. Without a key only the desktop recentres; elsewhere
        // the steering keeps its value until a touch changes it.
        if (Input::GetKey("left"))
            car->horizontal = -1;
        else if (Input::GetKey("right"))
            car->horizontal = 1;
        else if (SystemInfo::deviceType() == DeviceType::Desktop)
            car->horizontal = 0;
    }

    // The brake is let go every frame; a finger still on the button presses it again below.
    HandleTouchBreak(TouchPhase::Ended);
    // Stationary stands for a held key here, because it is one of the phases counted as pressed.
    if (Input::GetKey("down") || Input::GetKey("space")) HandleTouchBreak(TouchPhase::Stationary);

    EventSystem& events = EventSystem::current();
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (events.IsPointerOverGameObject(touch.fingerId)) {
            if (!breakButtonTransform) continue;
            breakButtonTouchVector = breakButtonTransform->ScreenPointToLocalPoint(touch.position);
            // An interface touch with local y of zero or more neither brakes nor steers.
            if (breakButtonTouchVector.y < 0) HandleTouchBreak(touch.phase);
        } else {
            HandleTouch(touch.position, touch.phase);
        }
    }
}

void SteeringPanelScript::HandleTouch(glm::vec2 position, TouchPhase phase) {
    CarManager* car = RaceManager::carManager.get();
    if (!car) return;
    switch (phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // The centre line itself and the top quarter of the screen leave the steering as it is.
        if (position.y < widthThreshold) {
            if (position.x > centralBorderPoint)
                car->horizontal = 1;
            else if (position.x < centralBorderPoint)
                car->horizontal = -1;
        }
        break;
    case TouchPhase::Ended:
        // Any steering finger that lifts centres the car, but a finger later in the touch list can
        // steer it again in the same frame.
        car->horizontal = 0;
        break;
    case TouchPhase::Canceled:
        break;
    }
}

void SteeringPanelScript::HandleTouchBreak(TouchPhase phase) {
    bool pressed =
        phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    // Controller, icon and background are handled separately, so the brake works without its
    // images and the button still changes colour without a car.
    if (CarManager* car = RaceManager::carManager.get()) car->UseBreak(pressed);
    if (breakButtonImage) breakButtonImage->SetColor(pressed ? activeBreak : inactiveBreak);
    if (breakButtonBackground)
        breakButtonBackground->SetColor(pressed ? activeBreakBackground : inactiveBreakBackground);
}
