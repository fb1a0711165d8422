/*
 * Keeps a set of Bullet worlds, one per scene, in step with the game's transforms and drives the
 * fixed step. Colliders, bodies and wheels register when they go live; transform changes only
 * queue a collider or body, and the queues are worked off at the next sync. A solid collider below
 * a live body becomes part of that body's compound shape, while static colliders and triggers get
 * a collision object of their own. The fixed step applies requested moves, syncs, runs the wheels,
 * steps each non-empty world, writes poses back and finally dispatches contacts.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;

namespace {
// A body falls asleep after resting two seconds below these speeds (metres and radians per second).
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// How far around a removed or moved static shape sleeping bodies are woken (a wheel hangs below its body).
constexpr float kWakeMargin = 1.0f;

} // namespace

// The item stores its own position in the list, so that Unregister can take it out without a
// search.
template <class T> void PhysicsSystem::Register(std::vector<T*>& list, T& item) {
    item.registryIndex_ = list.size();
    item.registered_ = true;
    list.push_back(&item);
}

// Fills the hole with the last entry, so removal costs the same at any length but does not keep
// the order: taking A out of [A, B, C] leaves [C, B], with C's index now 0. An item that is itself
// last is simply popped.
template <class T> void PhysicsSystem::Unregister(std::vector<T*>& list, T& item) {
    if (!item.registered_) return;
    size_t index = item.registryIndex_;
    list[index] = list.back();
    list[index]->registryIndex_ = index;
    list.pop_back();
    item.registered_ = false;
}

// An item is queued at most once, and only while registered. BodyGone relies on the second rule:
// it unregisters first, so that marking the body for rebuild later on cannot put it back in the
// queue.
template <class T> void PhysicsSystem::Enqueue(std::vector<T*>& queue, T& item) {
    if (item.queued_ || !item.registered_) return;
    item.queueSlot_ = queue.size();
    item.queued_ = true;
    queue.push_back(&item);
}

template <class T> void PhysicsSystem::Dequeue(std::vector<T*>& queue, T& item) {
    if (!item.queued_) return;
    // The slot is blanked rather than erased, because erasing would shift the slots other items
    // have stored and upset a sync walking the queue by index. Readers of the queues must
    // therefore skip null entries.
    queue[item.queueSlot_] = nullptr;
    item.queued_ = false;
}

PhysicsSystem::PhysicsSystem() {
    instance_ = this;
    // Both hooks are plain static functions without an object, so they find the system through
    // instance_, which is set first.
    Transform::SetPoseHook(&PhysicsSystem::PoseChanged);
    GameObject::SetLayerHook(&PhysicsSystem::LayerChanged);
}

PhysicsSystem::~PhysicsSystem() {
    // If another system has become the instance since, the hooks serve that one and must stay in
    // place.
    if (instance_ != this) return;
    instance_ = nullptr;
    Transform::SetPoseHook(nullptr);
    GameObject::SetLayerHook(nullptr);
}

void PhysicsSystem::PoseChanged(Transform& transform) {
    if (!instance_) return;
    // Hundreds of watched transforms move every frame: what each class of component is to the physics is
    // worked out once, so that each component costs one look-up instead of two casts.
    enum class Kind : unsigned char { Unknown, Other, Collider, Body };
    // Indexed by the component's type index and grown on demand. The table is static, so what it
    // has learned outlasts a single PhysicsSystem.
    static std::vector<Kind> kinds;
    for (const auto& component : transform.gameObject().components()) {
        if (component.get() == &transform) continue;
        const auto index = static_cast<size_t>(component->typeIndex());
        if (index >= kinds.size()) kinds.resize(index + 1, Kind::Unknown);
        Kind& kind = kinds[index];
        if (kind == Kind::Unknown)
            kind = ComponentCast<Collider>(component.get())    ? Kind::Collider
                   : ComponentCast<Rigidbody>(component.get()) ? Kind::Body
                                                               : Kind::Other;
        // The unchecked casts hold because the kind was found by a checked cast on a component
        // with the same type index.
        if (kind == Kind::Collider)
            Enqueue(instance_->queuedColliders_, *static_cast<Collider*>(component.get()));
        else if (kind == Kind::Body)
            Enqueue(instance_->queuedBodies_, *static_cast<Rigidbody*>(component.get()));
    }
}

// Only colliders with an object of their own in a world have scene_ set; a solid part of a body is
// passed over here.
void PhysicsSystem::LayerChanged(GameObject& object, int) {
    for (const auto& component : object.components())
        if (auto* collider = ComponentCast<Collider>(component.get()); collider && collider->scene_)
            collider->scene_->Refile(*collider);
}

void PhysicsSystem::QueueSync(Collider& collider) {
    Enqueue(queuedColliders_, collider);
}

void PhysicsSystem::QueueSync(Rigidbody& body) {
    Enqueue(queuedBodies_, body);
}

void PhysicsSystem::MarkForRebuild(Rigidbody& body) {
    body.dirty_ = true;
    Enqueue(queuedBodies_, body);
}

PhysicsSystem& PhysicsSystem::Get() {
    // The dereference below counts on Install leaving instance_ set.
    if (!instance_) Physics::Install();
    return *instance_;
}

// The list holds bare pointers that every fixed step follows, so a scene must be reported to
// SceneDestroyed before it goes away.
void PhysicsSystem::SceneCreated(PhysicsScene& scene) {
    scenes_.push_back(&scene);
}

void PhysicsSystem::SceneDestroyed(PhysicsScene& scene) {
    std::erase(scenes_, &scene);
}

// The search begins at the component's own object and climbs to the root. Bodies that are not
// registered are passed over, which lets BodyGone hand its colliders to the next body up while the
// old component is still there. Null means static.
Rigidbody* PhysicsSystem::NearestBody(const Component& component) {
    for (const Transform* t = &component.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = ComponentCast<Rigidbody>(c.get()); body && body->registered_) return body;
    return nullptr;
}

// Colliders

void PhysicsSystem::ColliderLive(Collider& collider) {
    if (collider.registered_) return;
    Register(colliders_, collider);
    collider.transform().AddPoseWatcher();
    // Mirroring is dropped, since a shape takes only sizes: a scale of (-2, 1, 1) is stored as (2,
    // 1, 1). The shape must exist before Home, which builds no collision object without one.
    collider.shapeScale_ = glm::abs(collider.transform().lossyScale());
    collider.shape_ = collider.CreateShape(collider.shapeScale_);
    Home(collider);
}

// Unhome runs before the shape is released, because the collision object points at that shape.
void PhysicsSystem::ColliderGone(Collider& collider) {
    if (!collider.registered_) return;
    Unregister(colliders_, collider);
    Dequeue(queuedColliders_, collider);
    collider.transform().RemovePoseWatcher();
    Unhome(collider);
    collider.shape_.reset();
    // Last, because the exits may run game code that changes more colliders.
    contacts_.EndPairsOf(collider);
}

// For changes that need a new shape or a new place, such as solid against trigger. Home replaces
// the collision object or marks the body for rebuild, so nothing goes on using the old shape. The
// caller decides whether running contacts end.
void PhysicsSystem::ColliderChanged(Collider& collider, bool endContacts) {
    if (!collider.registered_) return;
    collider.shapeScale_ = glm::abs(collider.transform().lossyScale());
    collider.shape_ = collider.CreateShape(collider.shapeScale_);
    Home(collider);
    if (endContacts) contacts_.EndPairsOf(collider);
}

// Decides where a collider lives, and may be called again at any time because it undoes the former
// place first. The parent, root and pose version noted here are what SyncCollider later compares
// against.
void PhysicsSystem::Home(Collider& collider) {
    Unhome(collider);
    Transform& t = collider.transform();
    collider.parentSeen_ = t.parent();
    collider.rootSeen_ = &t.root();
    collider.syncedPose_ = t.poseVersion();
    Rigidbody* body = NearestBody(collider);
    collider.attachedRigidbody_ = body;
    // A solid under a body gets no collision object; the body's rebuild takes it in from solids_.
    if (body && !collider.isTrigger()) {
        body->solids_.push_back(&collider);
        MarkForRebuild(*body);
        return;
    }
    // A trigger on a body is listed there, so that BodyGone can find it, but still gets an object
    // of its own.
    if (body) body->triggers_.push_back(&collider);
    if (collider.shape_) BuildOwnObject(collider);
}

void PhysicsSystem::Unhome(Collider& collider) {
    if (collider.object_) {
        if (collider.scene_) {
            // Bodies may be resting on a static solid, so they are woken before it vanishes. This
            // must precede Remove, as the box to wake is read from the object's broad-phase entry.
            if (!collider.isTrigger() && !collider.attachedRigidbody_) WakeAround(collider);
            collider.scene_->Remove(collider);
        }
        collider.object_.reset();
        collider.scene_ = nullptr;
        collider.sceneOf_ = nullptr;
    }
    if (Rigidbody* body = collider.attachedRigidbody_) {
        // Both lists are searched, so the collider is found even if isTrigger() has changed since
        // it was filed. Only leaving solids_ alters the body's shape and calls for a rebuild.
        if (std::erase(body->solids_, &collider) > 0) MarkForRebuild(*body);
        std::erase(body->triggers_, &collider);
        // Until the body is rebuilt its shape still holds this collider's part; nothing may name it.
        for (Collider*& child : body->children_)
            if (child == &collider) child = nullptr;
    }
    collider.attachedRigidbody_ = nullptr;
}

// Needs a shape, which Home checks. With an attached body the object is kinematic, without one it
// is static.
void PhysicsSystem::BuildOwnObject(Collider& collider) {
    PhysicsScene& scene = collider.gameObject().scene().GetOrAddModule<PhysicsScene>();
    bool trigger = collider.isTrigger();
    bool moving = collider.attachedRigidbody_ != nullptr;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setUserPointer(&collider);
    object->setUserIndex(PhysicsScene::kColliderObject);
    // A trigger riding on a body gets 1 | 2 = 3, a static trigger 1 and a static solid 0.
    object->setUserIndex2((trigger ? PhysicsScene::kTriggerFlag : 0) |
                          (moving ? PhysicsScene::kMovingFlag : 0));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    glm::vec3 position;
    glm::quat rotation;
    collider.ShapeFrame(position, rotation);
    object->setWorldTransform(ToBullet(position, rotation));
    // Static shapes sleep (their bounds are never renewed unless they move); a trigger riding on a body is
    // moved every step.
    object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.object_ = std::move(object);
    scene.Add(collider);
    collider.scene_ = &scene;
    collider.sceneOf_ = &collider.gameObject().scene();
    collider.syncedPose_ = collider.transform().poseVersion();
}

// The box comes from the broad phase, so it is where the collider was last filed, not where its
// transform is now. A box from (0, 0, 0) to (2, 1, 2) wakes bodies between (-1, -1, -1) and (3, 2,
// 3).
void PhysicsSystem::WakeAround(const Collider& collider) {
    if (!collider.scene_ || !collider.object_) return;
    btBroadphaseProxy* proxy = collider.object_->getBroadphaseHandle();
    if (!proxy) return;
    glm::vec3 margin(kWakeMargin);
    collider.scene_->WakeBodiesIn(ToGlm(proxy->m_aabbMin) - margin, ToGlm(proxy->m_aabbMax) + margin);
}

// Needs a collider that has its own object in a world. A static solid wakes bodies twice: around
// the old place, where something may have lost its support, and around the new one, where
// something may now be in the way.
void PhysicsSystem::PushPose(Collider& collider) {
    bool wakes = !collider.isTrigger() && !collider.attachedRigidbody_;
    if (wakes) WakeAround(collider);
    glm::vec3 position;
    glm::quat rotation;
    collider.ShapeFrame(position, rotation);
    collider.object_->setWorldTransform(ToBullet(position, rotation));
    // Sleeping static objects do not get their bounds renewed by the step, so it is done here; the
    // second WakeAround also reads the renewed box.
    collider.scene_->world().updateSingleAabb(collider.object_.get());
    if (wakes) WakeAround(collider);
    collider.syncedPose_ = collider.transform().poseVersion();
}

// Bodies

void PhysicsSystem::BodyLive(Rigidbody& body) {
    // Registering comes first, since both NearestBody and the queue ignore unregistered bodies.
    // The compound starts empty and is filled by the rebuild queued below.
    if (body.registered_) return;
    Register(bodies_, body);
    body.transform().AddPoseWatcher();
    body.compound_ = std::make_unique<btCompoundShape>();
    // No motion state is given, so Bullet does not move the transform itself; FixedStep calls
    // WriteBack for that.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, body.compound_.get(),
                                                  ToBullet(body.unitInertia_ * body.mass_));
    body.body_ = std::make_unique<btRigidBody>(info);
    body.body_->setUserPointer(&body);
    body.body_->setUserIndex(PhysicsScene::kBodyObject);
    body.body_->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    // These are the values BodyGone saved, so a body that goes and comes back keeps its motion.
    body.body_->setLinearVelocity(ToBullet(body.velocity_));
    body.body_->setAngularVelocity(ToBullet(body.angularVelocity_));
    body.ApplyMass();
    body.ApplyConstraints();
    body.ApplyGravity();
    MarkForRebuild(body);
    // Live colliders below it that no nearer body holds now belong to it.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>())
        if (collider->registered_ && NearestBody(*collider) == &body) Home(*collider);
    for (WheelCollider* wheel : wheels_)
        wheel->body_ = NearestBody(*wheel);
}

// Unregistering first makes NearestBody skip this body when its colliders and wheels look for a
// new one.
void PhysicsSystem::BodyGone(Rigidbody& body) {
    if (!body.registered_) return;
    Unregister(bodies_, body);
    Dequeue(queuedBodies_, body);
    body.transform().RemovePoseWatcher();
    if (body.body_) {
        body.velocity_ = ToGlm(body.body_->getLinearVelocity());
        body.angularVelocity_ = ToGlm(body.body_->getAngularVelocity());
        if (body.scene_) {
            btBroadphaseProxy* proxy = body.body_->getBroadphaseHandle();
            glm::vec3 margin(kWakeMargin);
            if (proxy)
                body.scene_->WakeBodiesIn(ToGlm(proxy->m_aabbMin) - margin, ToGlm(proxy->m_aabbMax) + margin);
        }
    }
    // The velocities and the box to wake were read above, while the body was still in its world.
    body.RemoveFromWorld();
    // Its colliders go to the next body up, or become static.
    std::vector<Collider*> riders = body.solids_;
    // The riders are a copy because Home takes each collider out of solids_ or triggers_ as it
    // goes.
    riders.insert(riders.end(), body.triggers_.begin(), body.triggers_.end());
    for (Collider* collider : riders)
        Home(*collider);
    for (WheelCollider* wheel : wheels_)
        if (wheel->body_ == &body) wheel->body_ = NearestBody(*wheel);
    body.solids_.clear();
    body.triggers_.clear();
    body.children_.clear();
    // Released from the outside in: Bullet's body keeps a bare pointer to the compound, and a
    // compound to its child shapes.
    body.body_.reset();
    body.compound_.reset();
    body.childShapes_.clear();
    body.movePosition_.reset();
    body.moveRotation_.reset();
    body.dirty_ = true;
}

// Wheels

void PhysicsSystem::WheelLive(WheelCollider& wheel) {
    if (wheel.registered_) return;
    Register(wheels_, wheel);
    wheel.parentSeen_ = wheel.transform().parent();
    wheel.rootSeen_ = &wheel.transform().root();
    wheel.body_ = NearestBody(wheel);
}

void PhysicsSystem::WheelGone(WheelCollider& wheel) {
    Unregister(wheels_, wheel);
    wheel.body_ = nullptr;
    wheel.grounded_ = false;
    wheel.ground_.reset();
}

// Works in three passes, so that every wheel's forces are computed before any are applied and the
// order of the wheels does not let one see another's push.
void PhysicsSystem::SimulateWheels(float seconds) {
    if (wheels_.empty()) return;
    for (Rigidbody* body : bodies_)
        body->groundedWheels_ = 0;
    for (WheelCollider* wheel : wheels_) {
        Transform& t = wheel->transform();
        // Wheels add no pose watcher, so a new parent or root is noticed here, once per step.
        if (t.parent() != wheel->parentSeen_ || &t.root() != wheel->rootSeen_) {
            wheel->parentSeen_ = t.parent();
            wheel->rootSeen_ = &t.root();
            wheel->body_ = NearestBody(*wheel);
        }
        // A sleeping body rests on its wheels as they were; they wake with it.
        if (wheel->body_ && wheel->body_->IsSleeping()) {
            wheel->pushes_ = false;
            continue;
        }
        wheel->Cast();
    }
    for (WheelCollider* wheel : wheels_)
        if (!wheel->body_ || !wheel->body_->IsSleeping()) wheel->ComputeForces(seconds);
    // Wheels of sleeping bodies are called too, with pushes_ already set to false.
    for (WheelCollider* wheel : wheels_)
        wheel->ApplyForces();
}

// The step

void PhysicsSystem::SyncTransforms() {
    // Index loops: a collider's sync may queue its body, and nothing here moves a transform, so both lists
    // end empty.
    for (size_t i = 0; i < queuedColliders_.size(); ++i)
        if (Collider* collider = queuedColliders_[i]) {
            // Cleared before the sync, so that an item queued again meanwhile is appended and
            // still reached by this loop.
            collider->queued_ = false;
            SyncCollider(*collider);
        }
    // Colliders go first because their sync can queue bodies, which the second loop then handles
    // in the same call.
    queuedColliders_.clear();
    for (size_t i = 0; i < queuedBodies_.size(); ++i)
        if (Rigidbody* body = queuedBodies_[i]) {
            body->queued_ = false;
            SyncBody(*body);
        }
    queuedBodies_.clear();
}

void PhysicsSystem::SyncCollider(Collider& collider) {
    Transform& t = collider.transform();
    // A new parent or root may mean another nearest body, and a new scene means another world, so
    // the collider is homed afresh. The scene is compared only for colliders with their own
    // object, as sceneOf_ is set when that is built.
    if (t.parent() != collider.parentSeen_ || &t.root() != collider.rootSeen_ ||
        (collider.object_ && &collider.gameObject().scene() != collider.sceneOf_)) {
        Home(collider);
        return;
    }
    if (t.poseVersion() == collider.syncedPose_) return;
    glm::vec3 scale = glm::abs(t.lossyScale());
    if (scale != collider.shapeScale_) {
        collider.shapeScale_ = scale;
        // A shape of its own that can follow the scale keeps its place in the world: taking it out and in
        // again every frame of a scale animation would cost far more than the step that uses it.
        if (collider.object_ && collider.shape_ && collider.FitShape(*collider.shape_, scale)) {
            PushPose(collider);
            return;
        }
        // Reached when the shape cannot be fitted, and for solid parts of a body, which have no
        // object: there Home marks the body for rebuild.
        collider.shape_ = collider.CreateShape(scale);
        Home(collider);
    } else if (collider.object_) {
        PushPose(collider);
    } else if (Rigidbody* body = collider.attachedRigidbody_) {
        // The part sits in the body's compound, so the body updates it. Several moved parts still
        // queue the body only once.
        body->childMoved_ = true;
        Enqueue(queuedBodies_, *body);
    } else {
        collider.syncedPose_ = t.poseVersion();
    }
}

void PhysicsSystem::SyncBody(Rigidbody& body) {
    if (&body.gameObject().scene() != body.sceneOf_) body.dirty_ = true;
    // A rebuild makes the lighter updates below unnecessary. They are not exclusive: a body can
    // teleport and have its parts moved in the same sync.
    if (body.dirty_) {
        body.Rebuild(body.gameObject().scene().GetOrAddModule<PhysicsScene>());
        return;
    }
    if (body.transform().poseVersion() != body.syncedPose_) body.Teleport();
    if (body.childMoved_) body.UpdateChildPoses();
}

// A change of scene need not change any pose, so the pose hook cannot be relied on. Queued items
// are moved to the new scene's world at the next sync, where the scene comparison catches them.
// Solid parts have no object and follow their body.
void PhysicsSystem::OnMovedToPersistent(GameObject& root) {
    for (Collider* collider : root.GetComponentsInChildren<Collider>(true))
        if (collider->object_ && &collider->gameObject().scene() != collider->sceneOf_)
            Enqueue(queuedColliders_, *collider);
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true))
        if (body->registered_ && &body->gameObject().scene() != body->sceneOf_) Enqueue(queuedBodies_, *body);
}

// Requested moves come before the sync, so that transforms they change are picked up in this same
// step.
void PhysicsSystem::FixedStep() {
    float seconds = Time::fixedDeltaTime();
    for (Rigidbody* body : bodies_)
        body->ApplyMoves();
    SyncTransforms();
    for (Rigidbody* body : bodies_) {
        if (!body->scene_) continue;
        // Taken after the sync, so teleports and rebuilds are included, but before wheel forces
        // and collisions act.
        body->preVelocity_ = ToGlm(body->body_->getLinearVelocity());
        body->preAngularVelocity_ = ToGlm(body->body_->getAngularVelocity());
        body->preCenter_ = ToGlm(body->body_->getCenterOfMassPosition());
    }
    SimulateWheels(seconds);
    for (PhysicsScene* scene : scenes_)
        if (!scene->empty()) scene->Step(seconds);
    for (Rigidbody* body : bodies_)
        body->WriteBack();
    // Contacts are dispatched last, when every body has its new pose and no loop over the
    // component lists is running.
    contacts_.Gather(scenes_);
    contacts_.Dispatch();
}

// One shared bit is enough: a body with bits 0110 is woken by 0100.
void PhysicsSystem::WakeBodiesOnLayers(uint32_t layerBits) {
    for (Rigidbody* body : bodies_)
        if (body->layerBits_ & layerBits) body->WakeUp();
}

void PhysicsSystem::RefreshGravity() {
    // Bullet bodies carry their own gravity, and setting the world's passes it on only to active
    // ones. Each body therefore applies its own afterwards, and is woken because a sleeping body
    // would not react.
    for (PhysicsScene* scene : scenes_)
        scene->world().setGravity(ToBullet(Physics::gravity()));
    for (Rigidbody* body : bodies_) {
        body->ApplyGravity();
        body->WakeUp();
    }
}

// Clearing the flags matters as much as clearing the lists: a late Unregister then returns at once
// instead of indexing an empty list, and a component that registers again can be queued. scenes_
// is kept, since scenes leave through SceneDestroyed.
void PhysicsSystem::Reset() {
    contacts_.Clear();
    // The engine's reset has torn every component down already; whatever is left is forgotten.
    for (Collider* collider : colliders_)
        collider->registered_ = false;
    for (Rigidbody* body : bodies_)
        body->registered_ = false;
    for (WheelCollider* wheel : wheels_)
        wheel->registered_ = false;
    for (Collider* collider : queuedColliders_)
        if (collider) collider->queued_ = false;
    for (Rigidbody* body : queuedBodies_)
        if (body) body->queued_ = false;
    queuedColliders_.clear();
    queuedBodies_.clear();
    colliders_.clear();
    bodies_.clear();
    wheels_.clear();
    Physics::ResetSettings();
    PhysicMaterial::ResetDefault();
}
