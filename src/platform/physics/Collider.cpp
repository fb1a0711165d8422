/*
 * Holds a collider's settings and passes on to PhysicsSystem whatever affects the simulation.
 * Changes are reported only while registered_ is set; before that they are just stored. The world
 * box is read from the Bullet shape, placed at the pose ShapeFrame works out.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsSystem.h"

// Constructor and destructor are defined here because the unique_ptr to btCollisionObject needs
// the complete type, which the header only forward-declares.
Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not reach the physics system, as a real switch ends the
    // current contacts.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (registered_) PhysicsSystem::Get().ColliderChanged(*this, true);
}

const std::shared_ptr<PhysicMaterial>& Collider::sharedMaterial() const {
    return material_ ? material_ : PhysicMaterial::Default();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
}

Bounds Collider::bounds() const {
    glm::vec3 position;
    glm::quat rotation;
    ShapeFrame(position, rotation);
    // Without a shape the result is a box of zero size at the shape's centre.
    if (!shape_) return {position, glm::vec3(0.0f)};
    btVector3 min, max;
    shape_->getAabb(BulletConvert::ToBullet(position, rotation), min, max);
    return Bounds::FromMinMax(BulletConvert::ToGlm(min), BulletConvert::ToGlm(max));
}

void Collider::ShapeChanged() {
    if (registered_) PhysicsSystem::Get().ColliderChanged(*this, false);
}

// Going live is reported unconditionally, but leaving only for a collider that is registered.
void Collider::OnLiveChanged(bool live) {
    if (live)
        PhysicsSystem::Get().ColliderLive(*this);
    else if (registered_)
        PhysicsSystem::Get().ColliderGone(*this);
}

void Collider::OnDetached() {
    if (registered_) PhysicsSystem::Get().ColliderGone(*this);
}

void Collider::ShapeFrame(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    // The centre is in local space, so it has to go through the transform; adding it to the
    // position would ignore the object's rotation.
    position = t.TransformPoint(shapeCenter());
    rotation = t.rotation();
}
