#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;

namespace {

// Orders shapes as the world holds them.
bool InWorldOrder(const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
}

// The simulation islands of a step worked out over the dynamic bodies alone. A walk over every shape of the
// world leaves each static or kinematic one with no island (-1), companion -2 and a hit fraction of 1, and
// nothing else changes those: a shape is brought to that state once, at the first step after it comes into
// the world. The dynamic bodies are numbered in the world's order, as the walk would number them.
class BodyIslands : public btSimulationIslandManager {
public:
    BodyIslands(const btAlignedObjectArray<btRigidBody*>& bodies, std::vector<btCollisionObject*>& fresh)
        : bodies_(bodies), fresh_(fresh) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        members_.clear();
        for (int i = 0; i < bodies_.size(); ++i)
            if (!bodies_[i]->isStaticOrKinematicObject()) members_.push_back(bodies_[i]);
        std::sort(members_.begin(), members_.end(), InWorldOrder);
        int index = 0;
        for (btCollisionObject* member : members_) {
            member->setIslandTag(index++);
            member->setCompanionId(-1);
            member->setHitFraction(btScalar(1));
        }
        for (btCollisionObject* object : fresh_)
            if (object->isStaticOrKinematicObject()) {
                object->setCompanionId(-1);
                object->setHitFraction(btScalar(1));
            }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* member : members_) {
            member->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = member->getWorldArrayIndex();
            member->setCompanionId(-1);
            ++index;
        }
        for (btCollisionObject* object : fresh_)
            if (object->isStaticOrKinematicObject()) {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        fresh_.clear();
    }

private:
    const btAlignedObjectArray<btRigidBody*>& bodies_;
    std::vector<btCollisionObject*>& fresh_;
    std::vector<btCollisionObject*> members_;
};

// A Bullet world with the engine's drag and spin limit: before the poses move on, each dynamic body's
// velocity is scaled by max(0, 1 - drag x step), so a drag of thousands simply stops it.
class DragWorld : public btDiscreteDynamicsWorld {
public:
    DragWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = &islands_;
        m_ownsIslandManager = false;
    }

protected:
    void integrateTransforms(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            const auto* rb = static_cast<const Rigidbody*>(body->getUserPointer());
            if (!rb) continue;
            btScalar linear = std::max(btScalar(0), 1 - rb->drag() * step);
            btScalar angular = std::max(btScalar(0), 1 - rb->angularDrag() * step);
            btVector3 spin = body->getAngularVelocity() * angular;
            btScalar speed = spin.length();
            if (speed > rb->maxAngularVelocity() && speed > 0) spin *= rb->maxAngularVelocity() / speed;
            body->setLinearVelocity(body->getLinearVelocity() * linear);
            body->setAngularVelocity(spin);
        }
        btDiscreteDynamicsWorld::integrateTransforms(step);
    }

    // Only rigid bodies keep a kinematic state, and every body of this world is a moving one (the engine
    // never adds a static body): the bodies' list is walked instead of every shape in the world.
    void saveKinematicState(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(step);
        }
    }

    // Static shapes sleep for good (nothing wakes a static object short of forcing it, and the engine forces
    // only bodies), so only the bodies and the shapes riding on them can need their bounds renewed. They
    // are renewed in the world's own order, as a walk over every shape would, so that the broad phase
    // meets new pairs in the same order.
    void updateAabbs() override {
        if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
        awake_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            awake_.push_back(m_nonStaticRigidBodies[i]);
        awake_.insert(awake_.end(), riders.begin(), riders.end());
        std::sort(awake_.begin(), awake_.end(), InWorldOrder);
        for (btCollisionObject* object : awake_)
            if (object->isActive()) updateSingleAabb(object);
    }

public:
    // The shapes of this world that are not static: the ones riding on a body.
    std::vector<btCollisionObject*> riders;
    // What came into the world since the last step.
    std::vector<btCollisionObject*> fresh;

private:
    std::vector<btCollisionObject*> awake_;
    BodyIslands islands_{m_nonStaticRigidBodies, fresh};
};

// Which broad-phase pairs are worth a closer look.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return PhysicsScene::MayPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                                     static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

bool LayersTouch(const btCollisionObject* a, const btCollisionObject* b) {
    uint32_t bitsA = PhysicsScene::LayerBits(a), bitsB = PhysicsScene::LayerBits(b);
    for (int layer = 0; layer < 32; ++layer)
        if ((bitsA >> layer & 1u) && (Physics::layerCollisionMask(layer) & bitsB)) return true;
    return false;
}

// What a pair of shapes that no step moves (a trigger riding on a kinematic body against the ground) last
// touched with: both objects' revisions (Bullet counts every change of pose or shape), 32 bits each, packed
// into the pair's spare field. Zero means not known.
void* PoseStamp(const btCollisionObject* a, const btCollisionObject* b) {
    uint64_t stamp = (static_cast<uint64_t>(static_cast<uint32_t>(a->getUpdateRevisionInternal())) << 32) |
                     static_cast<uint32_t>(b->getUpdateRevisionInternal());
    return reinterpret_cast<void*>(static_cast<uintptr_t>(stamp + 1));
}

// The layer switches are read on every step, so a pair that is switched off stops touching at the next
// step even if it was resting on the other; its old contact points are dropped so the solver forgets them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!LayersTouch(a, b)) {
        pair.m_internalInfo1 = nullptr;
        if (pair.m_algorithm) {
            static btManifoldArray manifolds;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        return;
    }
    // Two shapes that only the game moves touch just as they did while neither has moved or changed: their
    // contact points stand, and working them out again against every triangle of a mesh is the costliest
    // part of a step. Anything with a dynamic body is looked at every step, and so are compound shapes,
    // whose parts move without a change of their object's pose.
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() &&
        !a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound()) {
        void* stamp = PoseStamp(a, b);
        if (pair.m_algorithm && pair.m_internalInfo1 == stamp) return;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        pair.m_internalInfo1 = stamp;
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

const PhysicMaterial& MaterialOf(const btCollisionObject* object, int index) {
    Collider* collider = PhysicsScene::Resolve(object, index);
    return collider ? *collider->sharedMaterial() : *PhysicMaterial::Default();
}

// Friction and bounce of a contact are the averages of the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
    const PhysicMaterial& first = MaterialOf(a->getCollisionObject(), indexA);
    const PhysicMaterial& second = MaterialOf(b->getCollisionObject(), indexB);
    point.m_combinedFriction = (first.dynamicFriction() + second.dynamicFriction()) * 0.5f;
    point.m_combinedRestitution = (first.bounciness() + second.bounciness()) * 0.5f;
    return true;
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit RayCallback(const PhysicsScene::Filter& filter) : filter_(filter) {
        // Exact hits on boxes and spheres (the default cast is only approximate).
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsScene::MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        int child = -1;
        if (result.m_localShapeInfo)
            child =
                result.m_localShapeInfo->m_shapePart == -1 ? result.m_localShapeInfo->m_triangleIndex : -2;
        Collider* hit = PhysicsScene::Resolve(result.m_collisionObject, child);
        if (!hit || !PhysicsScene::Passes(*hit, filter_)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = hit;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* collider = nullptr;
    btVector3 normal{0, 1, 0};

private:
    const PhysicsScene::Filter& filter_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsScene::Filter& filter, const btCollisionObject* probe,
                    std::vector<Collider*>& out)
        : filter_(filter), probe_(probe), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe_ && PhysicsScene::MayPass(object, filter_);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Every shape whose bounds meet the sphere's bounds is reported with its closest points, those
        // apart from the sphere too: only a point on or inside the sphere is an overlap.
        if (point.getDistance() > 0) return 0;
        bool probeFirst = a->getCollisionObject() == probe_;
        Collider* hit = PhysicsScene::Resolve(probeFirst ? b->getCollisionObject() : a->getCollisionObject(),
                                              probeFirst ? indexB : indexA);
        if (hit && PhysicsScene::Passes(*hit, filter_) && (out_.empty() || out_.back() != hit))
            out_.push_back(hit);
        return 0;
    }

private:
    const PhysicsScene::Filter& filter_;
    const btCollisionObject* probe_;
    std::vector<Collider*>& out_;
};

// A segment, ready to be tested against many boxes: whether it may touch one, grown a little so that no
// shape the segment hits is missed.
class SegmentTest {
public:
    SegmentTest(const btVector3& from, const btVector3& to) : from_(from), delta_(to - from) {
        low_ = from;
        low_.setMin(to);
        high_ = from;
        high_.setMax(to);
    }
    bool MayTouch(const btVector3& boxLow, const btVector3& boxHigh) const {
        const btVector3 lo = boxLow - btVector3(kGrow, kGrow, kGrow);
        const btVector3 hi = boxHigh + btVector3(kGrow, kGrow, kGrow);
        // The boxes first: for the upright rays that put things on the ground this is the whole answer.
        if (lo.x() > high_.x() || hi.x() < low_.x() || lo.y() > high_.y() || hi.y() < low_.y() ||
            lo.z() > high_.z() || hi.z() < low_.z())
            return false;
        btScalar enter = 0, leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            if (delta_[axis] == 0) continue; // inside the slab, as the boxes overlap
            btScalar a = (lo[axis] - from_[axis]) / delta_[axis], b = (hi[axis] - from_[axis]) / delta_[axis];
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        return enter <= leave + btScalar(1e-4);
    }

private:
    static constexpr btScalar kGrow = 0.01f;
    btVector3 from_, delta_, low_, high_;
};

// Layers a filter sees, as the layer bits of its mask and of the layer its colliders must collide with.
uint32_t SeenLayers(const PhysicsScene::Filter& filter) {
    uint32_t layers = filter.layerMask;
    if (filter.collidesWithLayer >= 0) layers &= Physics::layerCollisionMask(filter.collidesWithLayer);
    return layers;
}

// Above this many static shapes in the layers a ray sees, the broad phase finds them faster.
constexpr size_t kMostFiledShapes = 400;

} // namespace

struct PhysicsScene::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DragWorld world{&dispatcher, &broadphase, &solver, &configuration};
    int objects = 0;
    // The static colliders' objects by the layer they are filed under (kept in their third user index).
    std::array<std::vector<btCollisionObject*>, 32> shelves;
};

PhysicsScene::PhysicsScene() : parts_(std::make_unique<Parts>()) {
    parts_->dispatcher.setNearCallback(&NearCallback);
    parts_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&parts_->filter);
    parts_->world.setGravity(ToBullet(Physics::gravity()));
    // Static colliders sleep; only what moves needs its bounds renewed each step.
    parts_->world.setForceUpdateAllAabbs(false);
    gContactAddedCallback = &CombineMaterials;
    PhysicsSystem::Get().SceneCreated(*this);
}

PhysicsScene::~PhysicsScene() {
    // Whatever is still here belongs to objects that moved to another scene since the last step; they are
    // put into their new scene's world at the next one.
    PhysicsSystem* system = PhysicsSystem::Find();
    auto& objects = parts_->world.getCollisionObjectArray();
    while (objects.size() > 0) {
        btCollisionObject* object = objects[objects.size() - 1];
        if (object->getUserIndex() == kColliderObject) {
            auto* collider = static_cast<Collider*>(object->getUserPointer());
            collider->scene_ = nullptr;
            collider->sceneOf_ = nullptr;
            if (system) system->QueueSync(*collider);
        } else if (object->getUserIndex() == kBodyObject) {
            auto* body = static_cast<Rigidbody*>(object->getUserPointer());
            body->scene_ = nullptr;
            body->sceneOf_ = nullptr;
            if (system) system->QueueSync(*body);
        }
        if (auto* body = btRigidBody::upcast(object))
            parts_->world.removeRigidBody(body);
        else
            parts_->world.removeCollisionObject(object);
    }
    if (system) system->SceneDestroyed(*this);
}

btDiscreteDynamicsWorld& PhysicsScene::world() {
    return parts_->world;
}

bool PhysicsScene::empty() const {
    return parts_->objects == 0;
}

void PhysicsScene::Add(Collider& collider) {
    btCollisionObject* object = collider.object_.get();
    parts_->world.addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    parts_->world.fresh.push_back(object);
    if (!object->isStaticObject()) {
        parts_->world.riders.push_back(object);
    } else {
        object->setUserIndex3(collider.gameObject().layer());
        parts_->shelves[static_cast<size_t>(object->getUserIndex3())].push_back(object);
    }
    ++parts_->objects;
}

void PhysicsScene::Remove(Collider& collider) {
    btCollisionObject* object = collider.object_.get();
    parts_->world.removeCollisionObject(object);
    std::erase(parts_->world.fresh, object);
    if (!object->isStaticObject())
        std::erase(parts_->world.riders, object);
    else
        std::erase(parts_->shelves[static_cast<size_t>(object->getUserIndex3())], object);
    --parts_->objects;
}

void PhysicsScene::Refile(Collider& collider) {
    btCollisionObject* object = collider.object_.get();
    if (!object || !object->isStaticObject()) return;
    std::erase(parts_->shelves[static_cast<size_t>(object->getUserIndex3())], object);
    object->setUserIndex3(collider.gameObject().layer());
    parts_->shelves[static_cast<size_t>(object->getUserIndex3())].push_back(object);
}

void PhysicsScene::Add(Rigidbody& body) {
    parts_->world.addRigidBody(body.body_.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    parts_->world.fresh.push_back(body.body_.get());
    ++parts_->objects;
}

void PhysicsScene::Remove(Rigidbody& body) {
    parts_->world.removeRigidBody(body.body_.get());
    std::erase(parts_->world.fresh, body.body_.get());
    --parts_->objects;
}

void PhysicsScene::Step(float seconds) {
    parts_->world.stepSimulation(seconds, 0, seconds);
}

void PhysicsScene::WakeBodiesIn(const glm::vec3& min, const glm::vec3& max) {
    // Only dynamic bodies wake, and they are few: their broad-phase boxes are looked at one by one, with the
    // test a broad-phase query makes, instead of walking the boxes of every shape in the world.
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBullet(min), ToBullet(max));
    const auto& bodies = parts_->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        auto* proxy = static_cast<const btDbvtProxy*>(body->getBroadphaseHandle());
        if (!proxy || !proxy->leaf || !Intersect(proxy->leaf->volume, box)) continue;
        if (!body->isStaticOrKinematicObject() && body->getActivationState() == ISLAND_SLEEPING)
            body->activate(true);
    }
}

float PhysicsScene::RayLength(const glm::vec3& origin, float maxDistance) const {
    // Bullet needs an end point: an unlimited ray ends just past the farthest corner of the world's box.
    btVector3 low, high;
    parts_->broadphase.getBroadphaseAabb(low, high);
    glm::vec3 lo = ToGlm(low), hi = ToGlm(high);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        reach = std::max(reach, glm::length(p - origin));
    }
    float length = std::min(maxDistance, reach + 1.0f);
    return length > 0.0f ? length : 0.0f;
}

namespace {
// Fills a hit from what a ray found: the collider, the normal as found and the fraction of the ray's length.
bool TakeHit(Collider* collider, const btVector3& found, btScalar fraction, const glm::vec3& origin,
             const glm::vec3& direction, float length, RaycastHit& hit) {
    if (!collider) return false;
    glm::vec3 normal = ToGlm(found);
    float normalLength = glm::length(normal);
    normal = normalLength > 0.0f ? normal / normalLength : -direction;
    if (glm::dot(normal, direction) > 0.0f) normal = -normal;
    hit.distance = fraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = normal;
    hit.collider = collider;
    hit.rigidbody = collider->attachedRigidbody();
    return true;
}
} // namespace

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           const Filter& filter, RaycastHit& hit) {
    if (empty()) return false;
    const float length = RayLength(origin, maxDistance);
    if (!(length > 0.0f)) return false;
    RayCallback callback(filter);
    parts_->world.rayTest(ToBullet(origin), ToBullet(origin + direction * length), callback);
    return TakeHit(callback.collider, callback.normal, callback.m_closestHitFraction, origin, direction,
                   length, hit);
}

bool PhysicsScene::RaycastLayers(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 const Filter& filter, RaycastHit& hit) {
    if (empty()) return false;
    const uint32_t layers = SeenLayers(filter);
    size_t filed = 0;
    for (size_t layer = 0; layer < parts_->shelves.size(); ++layer)
        if (layers >> layer & 1u) filed += parts_->shelves[layer].size();
    if (filed > kMostFiledShapes) return Raycast(origin, direction, maxDistance, filter, hit);
    const float length = RayLength(origin, maxDistance);
    if (!(length > 0.0f)) return false;
    // The very segment and shape tests of the broad phase's ray, on each shape whose box it may cross.
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * length);
    btTransform fromFrame, toFrame;
    fromFrame.setIdentity();
    fromFrame.setOrigin(from);
    toFrame.setIdentity();
    toFrame.setOrigin(to);
    const SegmentTest segment(from, to);
    // Each shape on its own, so that two shapes hit at the same distance are seen (a ray over every shape
    // reports only the first of them, in the broad phase's order).
    Collider* nearest = nullptr;
    const btCollisionObject* nearestObject = nullptr;
    btVector3 nearestNormal(0, 1, 0);
    btScalar nearestFraction = 1;
    bool tie = false;
    auto test = [&](btCollisionObject* object) {
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!proxy || !segment.MayTouch(proxy->m_aabbMin, proxy->m_aabbMax)) return;
        RayCallback callback(filter);
        if (!callback.needsCollision(proxy)) return;
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback);
        if (!callback.collider) return;
        if (callback.m_closestHitFraction < nearestFraction || !nearest) {
            nearest = callback.collider;
            nearestObject = object;
            nearestNormal = callback.normal;
            nearestFraction = callback.m_closestHitFraction;
            tie = false;
        } else if (callback.m_closestHitFraction == nearestFraction && object != nearestObject) {
            tie = true;
        }
    };
    for (size_t layer = 0; layer < parts_->shelves.size(); ++layer)
        if (layers >> layer & 1u)
            for (btCollisionObject* object : parts_->shelves[layer])
                test(object);
    for (btCollisionObject* object : parts_->world.riders)
        test(object);
    const auto& bodies = parts_->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
        test(bodies[i]);
    if (tie) return Raycast(origin, direction, maxDistance, filter, hit);
    return TakeHit(nearest, nearestNormal, nearestFraction, origin, direction, length, hit);
}

void PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, const Filter& filter,
                                 std::vector<Collider*>& out) {
    if (empty()) return;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCallback callback(filter, &probe, out);
    parts_->world.contactTest(&probe, callback);
}

Collider* PhysicsScene::Resolve(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
    case kColliderObject:
        return static_cast<Collider*>(object->getUserPointer());
    case kBodyObject:
        return static_cast<const Rigidbody*>(object->getUserPointer())->ChildCollider(childIndex);
    default:
        return nullptr;
    }
}

Rigidbody* PhysicsScene::OwnerBody(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case kColliderObject:
        return static_cast<const Collider*>(object->getUserPointer())->attachedRigidbody_;
    case kBodyObject:
        return static_cast<Rigidbody*>(object->getUserPointer());
    default:
        return nullptr;
    }
}

uint32_t PhysicsScene::LayerBits(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case kColliderObject:
        return 1u << static_cast<const Collider*>(object->getUserPointer())->gameObject().layer();
    case kBodyObject:
        return static_cast<const Rigidbody*>(object->getUserPointer())->layerBits_;
    default:
        return ~0u;
    }
}

bool PhysicsScene::MayPair(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->getUserIndex() || !b->getUserIndex()) return true;
    Rigidbody* owner = OwnerBody(a);
    if (owner && owner == OwnerBody(b)) return false;
    int flags = a->getUserIndex2() | b->getUserIndex2();
    // A trigger reports anything that moves with a rigid body; solid shapes touch when one of them is
    // dynamic. Static against static never meets.
    if (flags & kTriggerFlag) return (flags & kMovingFlag) != 0;
    return (flags & kDynamicFlag) != 0;
}

bool PhysicsScene::Passes(const Collider& collider, const Filter& filter) {
    if (collider.isTrigger() && !filter.hitTriggers) return false;
    uint32_t bit = 1u << collider.gameObject().layer();
    if (!(bit & filter.layerMask)) return false;
    if (filter.collidesWithLayer >= 0 && !(Physics::layerCollisionMask(filter.collidesWithLayer) & bit))
        return false;
    if (filter.tag && !collider.CompareTag(*filter.tag)) return false;
    return true;
}

bool PhysicsScene::MayPass(const btCollisionObject* object, const Filter& filter) {
    if (object == filter.ignore) return false;
    switch (object->getUserIndex()) {
    case kColliderObject:
        return Passes(*static_cast<const Collider*>(object->getUserPointer()), filter);
    case kBodyObject: {
        uint32_t bits =
            static_cast<const Rigidbody*>(object->getUserPointer())->layerBits_ & filter.layerMask;
        if (filter.collidesWithLayer >= 0) bits &= Physics::layerCollisionMask(filter.collidesWithLayer);
        return bits != 0;
    }
    default:
        return false;
    }
}
