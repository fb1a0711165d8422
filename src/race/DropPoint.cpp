/*
 * Turns the player's touch into a delivery: the trigger leads to Contact, which reports to
 * RaceManager and starts the sequence that throws the box.
 */
#include "race/DropPoint.h"

#include "platform/physics/SphereCollider.h"
#include "platform/ui/Animator.h"
#include "race/RaceManager.h"
#include "race/TofuBoxThrower.h"
#include "vehicle/CarManager.h"

void DropPoint::Awake() {
    a = GetComponent<Animator>();
    sc = GetComponent<SphereCollider>();
    configured = true;
}

void DropPoint::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) Contact();
}

void DropPoint::Contact() {
    if (!active) return;
    // Cleared before the delivery is reported, so a further touch returns early and DisableOnFail
    // leaves the object on.
    active = false;
    RaceManager::TofuDeliver();
    StartSequence(Contacted());
}

Sequence DropPoint::Contacted() {
    if (sc) sc->SetEnabled(false);
    if (a) a->Play("DropPointAnimation");
    // Without a car manager the throw starts above the drop point itself.
    glm::vec3 from =
        RaceManager::carManager ? RaceManager::carManager->GetPlayerPosition() : transform().position();
    glm::vec3 to = target ? target->position() : transform().position();
    TofuBoxThrower::ThrowTofuBox(from + glm::vec3(0, 3, 0), to);
    co_await Wait::Frame();
}

void DropPoint::DisableOnFail() {
    // After a contact the delivery animation plays on.
    if (active) gameObject().SetActive(false);
}
