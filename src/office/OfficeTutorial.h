#pragma once
// The greeting of a new player in the office.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class GameObject;

// Until the player has started a first delivery, each visit to the office shows a welcome message a second
// after it opens, with a pointer to where new orders appear. Starting a mission (or restoring a cloud save)
// writes "office_tutorial" and ends it for good.
class OfficeTutorial : public Behaviour {
public:
    // The message layer and its animator; set on the scene object.
    Ref<GameObject> window1Canvas;
    Ref<Animator> window1Animator;
    // The pointer to the orders; set on the scene object.
    Ref<GameObject> TutorialNewOrdersHere;
    // Blinking highlights of the office room and the orders button, which run on their own.
    Ref<Animator> TutorialOfficeBlink;
    Ref<Animator> TutorialOrdersBlink;

    // Starts the greeting unless the tutorial is done.
    void Start() override;
    // The message's button: closes the message; the pointer stays.
    void CloseWindow1();

    // Whether the player has finished the office tutorial.
    static bool IsDone();

private:
    Sequence ShowWindow();
};
