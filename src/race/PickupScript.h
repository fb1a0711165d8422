#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class AudioSource;
class BoxCollider;

// A coin or a star on the road: it counts itself when the player's car touches it, plays its sound and
// waits out of sight until the road generator lays it out again. The catch logic sits on a child of the
// pooled object and parks that parent.
class PickupScript : public Behaviour {
public:
    // Takes the animator, the sound and the trigger of its own object; mutes the sound unless sound is on.
    void Awake() override;
    // A collider tagged "Player" entering the trigger catches the pickup.
    void OnTriggerEnter(Collider& other) override;
    // Arms the pickup: trigger and animator on, spinning from the start.
    void Instantiate();

    // The pickup's animator.
    Ref<Animator> a;
    // The catch sound.
    Ref<AudioSource> asrc;
    // The pickup's trigger volume.
    Ref<BoxCollider> bc;
    // The one-time sound set-up has been done.
    bool configured = false;
    // Where caught pickups wait for their next use.
    static constexpr glm::vec3 kParkedPosition{-1500, -1500, -1500};

protected:
    // Runs the catch as if the car had touched the pickup.
    void Catch();
    // Counts the catch in the race driver.
    virtual void Collect() = 0;

private:
    Sequence Catched();
};
