/*
 * Start creates a single box that every throw reuses, and the static ThrowTofuBox passes the call
 * to the thrower that registered itself there. The body is kinematic while parked or frozen and is
 * released only for a flight.
 */
#include "race/TofuBoxThrower.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "state/VarKeeper.h"

void TofuBoxThrower::ResetStatics() {
    rb.reset();
    instanceRef.reset();
    audioThrow.reset();
}

void TofuBoxThrower::Start() {
    instanceRef = this;
    if (tofuBoxTemplate) {
        GameObject& box = Instantiate(*tofuBoxTemplate, kParkedPosition);
        tofuBox = box;
        rb = box.GetComponent<Rigidbody>();
        if (rb) rb->SetIsKinematic(true);
    }
    audioThrow = GetComponent<AudioSource>();
    if (audioThrow) audioThrow->SetMute(!VarKeeper::GetSoundStatus());
}

void TofuBoxThrower::ThrowTofuBox(glm::vec3 pos, glm::vec3 target) {
    if (instanceRef) instanceRef->Throw(pos, target);
}

void TofuBoxThrower::Throw(glm::vec3 pos, glm::vec3 target) {
    // A throw in the flight of an earlier one starts the five seconds over.
    StopSequence(flight);
    if (rb) {
        // The body is released first, because a kinematic body does not respond to impulses.
        rb->SetIsKinematic(false);
        rb->SetPosition(pos);
        glm::vec3 d = target - pos;
        // Scaling the offset by its own length squares the distance: an offset of (3, 0, 4) has
        // length 5 and gives (15, 0, 20), an impulse of 25.
        glm::vec3 force = d * glm::length(d);
        rb->AddForce(force, ForceMode::Impulse);
        rb->AddRelativeTorque(force, ForceMode::Impulse);
    }
    if (audioThrow) audioThrow->Play();
    flight = StartSequence(FreezeAfterFlight());
}

Sequence TofuBoxThrower::FreezeAfterFlight() {
    co_await Wait::Seconds(kFlightSeconds);
    if (rb) rb->SetIsKinematic(true);
}
