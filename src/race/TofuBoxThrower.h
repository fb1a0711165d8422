#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSource;
class GameObject;
class Rigidbody;
class Template;

// Owns the one tofu box of the race scene and throws it from the car to a target house at each delivery.
// The box flies freely for five seconds after the last throw and then freezes where it lies.
class TofuBoxThrower : public Behaviour {
public:
    // The box's rigid body.
    static inline Ref<Rigidbody> rb;
    // The thrower of the race scene, reached by ThrowTofuBox.
    static inline Ref<TofuBoxThrower> instanceRef;
    // The throw sound on the thrower's own object.
    static inline Ref<AudioSource> audioThrow;
    // Restores the statics of a fresh start.
    static void ResetStatics();

    // Creates the box out of sight, frozen, and takes the throw sound (muted unless sound is on).
    void Start() override;
    // Throws the box from pos toward target: the impulse grows with the square of the distance, and the box
    // spins as it flies.
    static void ThrowTofuBox(glm::vec3 pos, glm::vec3 target);

    // The tofu box template; set on the scene object. It carries a rigid body.
    const Template* tofuBoxTemplate = nullptr;
    // The one tofu box instance.
    Ref<GameObject> tofuBox;
    // Where the box waits before the first throw.
    static constexpr glm::vec3 kParkedPosition{-1500, -1500, -1500};
    // Seconds the box flies freely after a throw.
    static constexpr float kFlightSeconds = 5;

private:
    void Throw(glm::vec3 pos, glm::vec3 target);
    Sequence FreezeAfterFlight();
    SequenceHandle flight;
};
