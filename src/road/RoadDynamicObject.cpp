/*
 * Switches a roadside part between resting, kinematic with trigger boxes, and knocked over, driven
 * by physics with solid boxes. OnEnable uses the references that Awake stores, so Awake has to run
 * first.
 */
#include "road/RoadDynamicObject.h"

#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void RoadDynamicObject::Awake() {
    rb = GetComponent<Rigidbody>();
    // Clearing first keeps a repeated call from listing boxes twice.
    bc.clear();
    for (BoxCollider* box : GetComponents<BoxCollider>())
        bc.emplace_back(box);
    thisTransform_ = transform();
}

void RoadDynamicObject::OnEnable() {
    checkCollision = true;
    thisTransform_->SetLocalPosition(glm::vec3(0.0f));
    // The part's model lies along its own axes; this pose stands it upright facing along its parent.
    if (rotateOnEnable) thisTransform_->SetRotation(Quat::Euler(-90, -90, 0));
    for (const Ref<BoxCollider>& box : bc)
        if (box) box->SetIsTrigger(true);
    if (rb) rb->SetIsKinematic(true);
}

void RoadDynamicObject::OnTriggerEnter(Collider& other) {
    if (!checkCollision || !other.CompareTag("Player")) return;
    if (rb) rb->SetIsKinematic(false);
    // The first touch turns detection off until the part is enabled again.
    checkCollision = false;
    for (const Ref<BoxCollider>& box : bc)
        if (box) box->SetIsTrigger(false);
}
