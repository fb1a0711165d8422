/*
 * Each touch by the player's car runs one catch sequence, which turns off the trigger and animator
 * that Instantiate turned on, so a caught pickup stays inert until Instantiate is called again.
 */
#include "race/PickupScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Animator.h"
#include "state/VarKeeper.h"

void PickupScript::Awake() {
    a = GetComponent<Animator>();
    asrc = GetComponent<AudioSource>();
    bc = GetComponent<BoxCollider>();
    if (!configured) {
        configured = true;
        if (asrc) asrc->SetMute(!VarKeeper::GetSoundStatus());
    }
}

void PickupScript::Instantiate() {
    if (bc) bc->SetEnabled(true);
    if (a) {
        a->SetEnabled(true);
        a->Play("CoinIdle", -1, 0);
    }
}

void PickupScript::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) Catch();
}

void PickupScript::Catch() {
    StartSequence(Catched());
}

Sequence PickupScript::Catched() {
    // The trigger goes off first, so a second collider of the car in the same step catches nothing.
    if (bc) bc->SetEnabled(false);
    if (asrc) {
        // The pitch lands between 0.95 and 1.05, so catches in quick succession vary slightly.
        asrc->SetPitch(1 + Random::Range(-0.05f, 0.05f));
        asrc->Play();
    }
    // Runs before the move below, so an override still finds the pickup where it was touched.
    Collect();
    Transform* holder = transform().parent();
    (holder ? *holder : transform()).SetPosition(kParkedPosition);
    if (a) a->SetEnabled(false);
    co_await Wait::Frame();
}
