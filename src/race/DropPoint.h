#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class SphereCollider;

// The zone in front of a target house where the tofu is handed over: the first touch by the player's car
// counts one delivery and throws a tofu box from the car to the house.
class DropPoint : public Behaviour {
public:
    // Takes the animator and the trigger of its own object.
    void Awake() override;
    // A collider tagged "Player" entering the zone delivers the tofu.
    void OnTriggerEnter(Collider& other) override;
    // Counts a delivery, once: later contacts do nothing.
    void Contact();
    // Hides a drop point that was never touched (its house was delivered elsewhere or missed).
    void DisableOnFail();

    // The drop point's animator.
    Ref<Animator> a;
    // The drop point's trigger volume.
    Ref<SphereCollider> sc;
    // Set once the drop point has been created.
    bool configured = false;
    // Where the tofu box is thrown to; set on the scene object, normally a point at the house.
    Ref<Transform> target;
    // No car has touched the drop point yet.
    bool active = true;

private:
    Sequence Contacted();
};
