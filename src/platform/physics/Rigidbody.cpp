/*
 * Carries a rigid body's settings, colliders and pose between the game's objects and one Bullet
 * body. Setters store their value and, where Bullet needs it at once, push it to `body_` if there
 * is one; changes to the shape or centre of mass set `dirty_` and wait for `Rebuild`. Bullet keeps
 * a body's frame at its centre of mass, so `BodyFrame` converts on the way in and `WriteBack`
 * converts back. Pending moves go in through `ApplyMoves` before a step, and `WriteBack` follows
 * it. `syncedPose_` records the transform version the body already matches.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsSystem.h"

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;

namespace {
// Changes of a child collider's offset below this are rounding, not movement.
constexpr float kPoseTolerance = 1e-5f;
// Smallest moment of inertia per kilogram, so that a flat or empty body still turns sensibly.
constexpr float kMinimumInertia = 1e-4f;

// A frozen axis gives 0 and a free one 1, so multiplying by the result removes motion along frozen
// axes. With X and Z frozen it is (0, 1, 0).
glm::vec3 AxisFactor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                     RigidbodyConstraints z) {
    return {HasConstraint(set, x) ? 0.0f : 1.0f, HasConstraint(set, y) ? 0.0f : 1.0f,
            HasConstraint(set, z) ? 0.0f : 1.0f};
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares the Bullet
// classes held by `unique_ptr`, and deleting them needs the full types.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

// Does not return. The setters call it before they store anything, so a rejected value leaves the
// body as it was.
void Rigidbody::ThrowOutOfRange(const char* what, float value) const {
    throw std::invalid_argument("Rigidbody on \"" + name() + "\": " + what + " " + std::to_string(value) +
                                " is out of range");
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected too; the drag and speed checks below do the same.
    if (!(mass > 0.0f)) ThrowOutOfRange("mass", mass);
    mass_ = mass;
    ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f)) ThrowOutOfRange("drag", drag);
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f)) ThrowOutOfRange("angular drag", drag);
    angularDrag_ = drag;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!(radiansPerSecond >= 0.0f)) ThrowOutOfRange("maximum angular velocity", radiansPerSecond);
    maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyGravity();
    // A sleeping body is skipped by the step, so without waking it a body at rest would not start
    // to fall.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // The mass changes at once, so that an impulse given right after it (a throw) counts; the body goes back
    // into its world as the other kind at the next step.
    ApplyMass();
    NeedsRebuild();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyConstraints();
    WakeUp();
}

glm::vec3 Rigidbody::centerOfMass() const {
    return centerOfMassSet_.value_or(centerOfMassAuto_);
}

// The child offsets and the inertia are measured from the centre of mass, so a new centre takes a
// full rebuild, not just a stored value.
void Rigidbody::SetCenterOfMass(glm::vec3 localPoint) {
    centerOfMassSet_ = localPoint;
    NeedsRebuild();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_.reset();
    NeedsRebuild();
}

// The local centre is rotated but not scaled, as in `BodyFrame`; the two must agree.
glm::vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * centerOfMass();
}

// `unitInertia_` is the inertia of the same shape at one kilogram, so a new mass only scales it
// and needs no rebuild. At 0.5 per kilogram, a 4 kg body has 2.
glm::vec3 Rigidbody::inertiaTensor() const {
    return unitInertia_ * mass_;
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (isKinematic_) return;
    velocity_ = velocity;
    if (!body_) return;
    // Setting a velocity in Bullet does not apply the axis factors, so frozen axes are zeroed by
    // hand.
    body_->setLinearVelocity(ToBullet(velocity) * body_->getLinearFactor());
    body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    if (isKinematic_) return;
    angularVelocity_ = radiansPerSecond;
    if (!body_) return;
    body_->setAngularVelocity(ToBullet(radiansPerSecond) * body_->getAngularFactor());
    body_->activate(true);
}

// Linear velocity plus spin crossed with the arm from the centre of mass. Spinning at (0, 2, 0), a
// point 3 to the +X side gains (0, 0, -6). Bullet's call takes the same arm in world axes, despite
// its name.
glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
    if (!body_) return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
    return ToGlm(body_->getVelocityInLocalPoint(ToBullet(worldPoint) - body_->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

// Only the transform is written; the Bullet body follows when the move is taken in. `WakeUp` lets
// a sleeping body react from its new place.
void Rigidbody::SetPosition(glm::vec3 position) {
    transform().SetPosition(position);
    WakeUp();
}

glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::SetRotation(glm::quat rotation) {
    transform().SetRotation(rotation);
    WakeUp();
}

// Just stores the target for `ApplyMoves`. A second call before the step replaces the first.
void Rigidbody::MovePosition(glm::vec3 position) {
    movePosition_ = position;
    WakeUp();
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    moveRotation_ = glm::normalize(rotation);
    WakeUp();
}

// Does nothing without a Bullet body or while kinematic. Force and Acceleration add up until the
// step; Impulse and VelocityChange alter the velocity at once. On a 4 kg body, an Acceleration of
// 2 becomes a force of 8, and an Impulse of 8 adds 2 m/s.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!simulated()) return;
    btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body_->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        body_->applyCentralForce(f * mass_);
        break;
    case ForceMode::Impulse:
        body_->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
        break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!simulated()) return;
    btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body_->applyTorque(t);
        break;
    case ForceMode::Acceleration: {
        // Torque is inertia times angular acceleration, but `unitInertia_` is a diagonal in the
        // object's axes while the torque is in world axes. R x diagonal x transpose(R) turns it
        // into world axes first.
        glm::mat3 r = glm::mat3_cast(rotation());
        glm::mat3 inertia = r *
                            glm::mat3(glm::vec3(unitInertia_.x, 0, 0), glm::vec3(0, unitInertia_.y, 0),
                                      glm::vec3(0, 0, unitInertia_.z)) *
                            glm::transpose(r) * mass_;
        body_->applyTorque(ToBullet(inertia * torque));
        break;
    }
    case ForceMode::Impulse:
        body_->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
        break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (!simulated()) return;
    btVector3 arm = ToBullet(worldPoint) - body_->getCenterOfMassPosition();
    btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body_->applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        body_->applyForce(f * mass_, arm);
        break;
    case ForceMode::Impulse:
        body_->applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        // Scaling by the mass makes the centre gain exactly `force` as velocity on free axes,
        // while the arm still adds spin that depends on the inertia.
        body_->applyImpulse(f * mass_, arm);
        break;
    }
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    // Velocities are cleared so that the body wakes at rest instead of resuming its old motion.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::OnLiveChanged(bool live) {
    if (live)
        PhysicsSystem::Get().BodyLive(*this);
    else if (registered_)
        PhysicsSystem::Get().BodyGone(*this);
}

// `registered_` keeps `BodyGone` from being called for a body the system does not hold.
void Rigidbody::OnDetached() {
    if (registered_) PhysicsSystem::Get().BodyGone(*this);
}

bool Rigidbody::simulated() const {
    return body_ && !isKinematic_;
}

// `rotation` is filled first because the position uses it. An object at (0, 1, 0) turned 90
// degrees about X, with its centre at local (0, 0.5, 0), gives a frame at (0, 1, 0.5).
void Rigidbody::BodyFrame(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    rotation = t.rotation();
    position = t.position() + rotation * centerOfMass();
}

void Rigidbody::ApplyMass() {
    if (!body_) return;
    if (isKinematic_)
        body_->setMassProps(0, btVector3(0, 0, 0));
    else
        body_->setMassProps(mass_, ToBullet(unitInertia_ * mass_));
    // A mass of 0 marks a Bullet body static; a kinematic body is moving, only with infinite mass.
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    // `setMassProps` changes only the local inertia; this brings the world-space one, which
    // torques use, in line with it.
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyConstraints() {
    if (!body_) return;
    using C = RigidbodyConstraints;
    btVector3 linear =
        ToBullet(AxisFactor(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    btVector3 angular =
        ToBullet(AxisFactor(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // The factors only filter later forces and impulses, so speed already present along a newly
    // frozen axis has to be removed here.
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

void Rigidbody::ApplyGravity() {
    if (!body_) return;
    if (useGravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBullet(Physics::gravity()));
    } else {
        // The flag stops the Bullet world from putting its own gravity back when the body is added
        // or the world's gravity changes.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::RemoveFromWorld() {
    if (!scene_) return;
    scene_->Remove(*this);
    scene_ = nullptr;
    sceneOf_ = nullptr;
}

// Needs `body_` to exist and `solids_` to be current. The body leaves its world first, because its
// shape, mass and flags must not be swapped while the world is using them.
void Rigidbody::Rebuild(PhysicsScene& scene) {
    RemoveFromWorld();
    Transform& t = transform();
    glm::vec3 origin = t.position();
    // Brings world-space shape frames into the body's axes. Scale is not undone, so offsets stay
    // in world units.
    glm::quat inverse = glm::inverse(t.rotation());

    struct Part {
        Collider* collider;
        glm::vec3 position;
        glm::quat rotation;
        float volume;
    };
    std::vector<Part> parts;
    float totalVolume = 0.0f;
    for (Collider* c : solids_) {
        if (!c->shape_) continue;
        glm::vec3 p;
        glm::quat q;
        c->ShapeFrame(p, q);
        Part part{c, inverse * (p - origin), glm::normalize(inverse * q),
                  std::max(c->Volume(c->shapeScale_), 0.0f)};
        totalVolume += part.volume;
        parts.push_back(part);
    }
    // Fraction of the body's mass a part carries, by volume: volumes 3 and 1 give 0.75 and 0.25.
    // If no part has volume they share equally. It is not called when there are no parts, so there
    // is no division by zero.
    auto share = [&](const Part& part) {
        return totalVolume > 0.0f ? part.volume / totalVolume : 1.0f / static_cast<float>(parts.size());
    };

    glm::vec3 centroid(0.0f);
    for (const Part& part : parts)
        centroid += part.position * share(part);
    centerOfMassAuto_ = centroid;
    glm::vec3 center = centerOfMass();

    // Bullet's bounding tree over the children is only built for more than 8 parts; fewer are
    // tested one by one.
    auto compound = std::make_unique<btCompoundShape>(parts.size() > 8);
    children_.clear();
    childShapes_.clear();
    glm::mat3 inertia(0.0f);
    for (const Part& part : parts) {
        btCollisionShape* shape = part.collider->shape_.get();
        compound->addChildShape(btTransform(ToBullet(part.rotation), ToBullet(part.position - center)),
                                shape);
        // `children_`, `childShapes_` and the compound's children share one index, which
        // `UpdateChildPoses` and `ChildCollider` rely on. The compound holds bare pointers, so
        // `childShapes_` keeps the shapes alive.
        children_.push_back(part.collider);
        childShapes_.push_back(part.collider->shape_);

        float m = share(part);
        btVector3 local(0, 0, 0);
        if (part.collider->isMesh()) {
            // A triangle mesh has no inside; its box stands in for it.
            btVector3 low, high;
            shape->getAabb(btTransform::getIdentity(), low, high);
            btVector3 s = high - low;
            // Solid box inertia, m/12 times the sum of the squares of the other two sides. A 1 x 2
            // x 3 box with the whole share gets (4 + 9) / 12, about 1.08, about X.
            local = btVector3(s.y() * s.y() + s.z() * s.z(), s.x() * s.x() + s.z() * s.z(),
                              s.x() * s.x() + s.y() * s.y()) *
                    (m / 12.0f);
        } else {
            shape->calculateLocalInertia(m, local);
        }
        glm::mat3 r = glm::mat3_cast(part.rotation);
        glm::mat3 own =
            r *
            glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0), glm::vec3(0, 0, local.z())) *
            glm::transpose(r);
        glm::vec3 d = part.position - center;
        // Parallel axis theorem: a part away from the centre resists turning more. A share of 0.5
        // at (2, 0, 0) adds 0 about X and 2 about Y and Z.
        own += m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        inertia += own;
    }
    // Only the diagonal is kept. Without parts the body turns like a unit cube, (1 + 1) / 12 =
    // 1/6. The minimum matters because Bullet treats zero inertia as an axis that cannot turn.
    unitInertia_ = parts.empty() ? glm::vec3(1.0f / 6.0f)
                                 : glm::max(glm::vec3(inertia[0][0], inertia[1][1], inertia[2][2]),
                                            glm::vec3(kMinimumInertia));

    // The body gets the new compound before the old one is freed by the next line, so it does not
    // point at a deleted shape.
    body_->setCollisionShape(compound.get());
    compound_ = std::move(compound);
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    ApplyMass();
    ApplyConstraints();
    glm::vec3 bodyPosition;
    glm::quat bodyRotation;
    BodyFrame(bodyPosition, bodyRotation);
    body_->setCenterOfMassTransform(ToBullet(bodyPosition, bodyRotation));
    // Bullet's damping follows a different formula from the one documented for `drag()`, so it
    // stays off.
    body_->setDamping(0, 0);

    // One bit per layer in use: colliders on layers 3 and 5 give 8 + 32 = 40. Layers must lie in 0
    // to 31 for the shift to be valid.
    layerBits_ = 0;
    for (Collider* c : children_)
        layerBits_ |= 1u << c->gameObject().layer();
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsScene::kBodyObject);
    body_->setUserIndex2(PhysicsScene::kMovingFlag | (isKinematic_ ? 0 : PhysicsScene::kDynamicFlag));
    scene.Add(*this);
    scene_ = &scene;
    sceneOf_ = &gameObject().scene();
    // Comes after `Add`, since adding a body to a Bullet world can overwrite its gravity.
    ApplyGravity();
    if (isKinematic_)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else {
        // Forced, because Bullet ignores a plain state change on a body marked
        // `DISABLE_DEACTIVATION`, which is how a formerly kinematic body arrives here.
        body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }

    syncedPose_ = t.poseVersion();
    for (Collider* c : children_)
        c->syncedPose_ = c->transform().poseVersion();
    dirty_ = false;
    childMoved_ = false;
}

// The flag is set even while unregistered, so the request is not lost. `Find` is used so that
// changing a setting does not install the physics system.
void Rigidbody::NeedsRebuild() {
    dirty_ = true;
    if (PhysicsSystem* system = registered_ ? PhysicsSystem::Find() : nullptr) system->QueueSync(*this);
}

void Rigidbody::Teleport() {
    glm::vec3 position;
    glm::quat rotation;
    BodyFrame(position, rotation);
    body_->setCenterOfMassTransform(ToBullet(position, rotation));
    // Refreshes the bounds at once, so that queries made before the next step find the body in its
    // new place.
    if (scene_) scene_->world().updateSingleAabb(body_.get());
    body_->activate(true);
    syncedPose_ = transform().poseVersion();
}

// Moves child shapes inside the existing compound, which is cheaper than a rebuild. The centre of
// mass and inertia stay as the last `Rebuild` left them.
void Rigidbody::UpdateChildPoses() {
    childMoved_ = false;
    if (!compound_) return;
    const Transform& t = transform();
    glm::vec3 origin = t.position();
    glm::quat inverse = glm::inverse(t.rotation());
    glm::vec3 center = centerOfMass();
    bool changed = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        Collider* c = children_[i];
        // An empty slot is skipped, not removed, so that later indices still match the compound's
        // children.
        if (!c) continue;
        glm::vec3 p;
        glm::quat q;
        c->ShapeFrame(p, q);
        glm::vec3 offset = inverse * (p - origin) - center;
        glm::quat turn = glm::normalize(inverse * q);
        const btTransform& now = compound_->getChildTransform(static_cast<int>(i));
        // The absolute value is needed because q and -q are the same rotation.
        if (glm::length(ToGlm(now.getOrigin()) - offset) < kPoseTolerance &&
            std::abs(glm::dot(ToGlm(now.getRotation()), turn)) > 1.0f - kPoseTolerance) {
            c->syncedPose_ = c->transform().poseVersion();
            continue;
        }
        // Passing false puts off the bounds update, which is then done once after the loop.
        compound_->updateChildTransform(static_cast<int>(i), btTransform(ToBullet(turn), ToBullet(offset)),
                                        false);
        c->syncedPose_ = c->transform().poseVersion();
        changed = true;
    }
    if (!changed) return;
    compound_->recalculateLocalAabb();
    if (scene_) scene_->world().updateSingleAabb(body_.get());
    body_->activate(true);
}

void Rigidbody::ApplyMoves() {
    if (!movePosition_ && !moveRotation_) return;
    Transform& t = transform();
    // If only one of the two was requested, the other keeps the transform's current value.
    glm::vec3 position = movePosition_.value_or(t.position());
    glm::quat rotation = moveRotation_.value_or(t.rotation());
    movePosition_.reset();
    moveRotation_.reset();
    // The transform goes there at once, so that what rides on the body (its triggers) is there for the step.
    t.SetPositionAndRotation(position, rotation);
    if (!isKinematic_ || !scene_ || dirty_)
        return; // a dynamic body is simply put there, keeping its velocity
    glm::vec3 bodyPosition;
    glm::quat bodyRotation;
    BodyFrame(bodyPosition, bodyRotation);
    // The step works out the kinematic body's velocity from where it was to where it is sent.
    body_->setWorldTransform(ToBullet(bodyPosition, bodyRotation));
    scene_->world().updateSingleAabb(body_.get());
    // Marks the move as taken in, so that it does not count as a teleport. A kinematic body sent
    // 0.1 m in a 0.02 s step pushes at 5 m/s.
    syncedPose_ = t.poseVersion();
    for (Collider* c : children_)
        if (c) c->syncedPose_ = c->transform().poseVersion();
}

void Rigidbody::WriteBack() {
    // A kinematic body is led by its transform, and a sleeping one has not moved, so neither is
    // written.
    if (!scene_ || isKinematic_ || !body_->isActive()) return;
    const btTransform& frame = body_->getCenterOfMassTransform();
    glm::quat rotation = glm::normalize(ToGlm(frame.getRotation()));
    // Undoes `BodyFrame`: with the example there, (0, 1, 0.5) minus (0, 0, 0.5) gives back (0, 1,
    // 0).
    glm::vec3 origin = ToGlm(frame.getOrigin()) - rotation * centerOfMass();
    transform().SetPositionAndRotation(origin, rotation);
    syncedPose_ = transform().poseVersion();
    for (Collider* c : children_)
        if (c) c->syncedPose_ = c->transform().poseVersion();
}

Collider* Rigidbody::ChildCollider(int childIndex) const {
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < children_.size()) return children_[childIndex];
    // With a single child the answer is clear even when Bullet gives no usable index, such as -1.
    // Callers must still expect nullptr, from an emptied slot or when nothing matches.
    if (children_.size() == 1) return children_.front();
    // A mesh child reports its triangle instead of its place in the body; it is the only kind that does.
    for (Collider* c : children_)
        if (c && c->isMesh()) return c;
    return nullptr;
}
