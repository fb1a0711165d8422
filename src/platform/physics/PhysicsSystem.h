#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/ContactTracker.h"

class Collider;
class Component;
class GameObject;
class PhysicsScene;
class Rigidbody;
class Transform;
class WheelCollider;

// The physics step of the frame loop. It keeps the Bullet worlds in step with the scenes: before each step
// it takes in new, changed and moved colliders and bodies and the game's pending moves, runs the wheels and
// one world step per loaded scene, writes the bodies' poses back into their transforms and delivers the
// contact and trigger messages. Engine internals; the game uses Physics.
//
// Transforms report their moves through the transform pose hook, so a sync only looks at the colliders and
// bodies queued since the last one, however many colliders the scenes hold.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The installed system; installs it on first use.
    static PhysicsSystem& Get();
    // The installed system, or nullptr.
    static PhysicsSystem* Find() { return instance_; }

    // One physics step of Time::fixedDeltaTime() and its messages.
    void FixedStep() override;
    // Back to the state of a fresh start: default settings, no contacts.
    void Reset() override;
    // Objects kept across scene loads change their scene without a move: their colliders and bodies go to
    // the persistent scene's world at the next sync.
    void OnMovedToPersistent(GameObject& root) override;

    // Brings the worlds up to date with the scenes (colliders and bodies added, changed or moved).
    void SyncTransforms();
    // The collider is looked at by the next sync (it moved, or the world it was in went away).
    void QueueSync(Collider& collider);
    // The body is looked at by the next sync (it moved, needs a rebuild or lost its world).
    void QueueSync(Rigidbody& body);
    // The worlds of the scenes, in the order they were made.
    const std::vector<PhysicsScene*>& scenes() const { return scenes_; }
    // Wakes the bodies with colliders on any of these layers (their layer switches changed).
    void WakeBodiesOnLayers(uint32_t layerBits);
    // Gives every world and body the current gravity.
    void RefreshGravity();

    // A collider became live: it goes into its body or its scene's world.
    void ColliderLive(Collider& collider);
    // A collider stopped being live (or is torn down): out of the world, its contacts end.
    void ColliderGone(Collider& collider);
    // A collider's shape or trigger flag changed: it is rebuilt, and its contacts end if asked.
    void ColliderChanged(Collider& collider, bool endContacts);
    // A rigid body became live: it takes the colliders below it.
    void BodyLive(Rigidbody& body);
    // A rigid body stopped being live: its colliders go to the next body up or become static.
    void BodyGone(Rigidbody& body);
    // A wheel became live.
    void WheelLive(WheelCollider& wheel);
    // A wheel stopped being live.
    void WheelGone(WheelCollider& wheel);
    // A scene's world was made.
    void SceneCreated(PhysicsScene& scene);
    // A scene's world is going away.
    void SceneDestroyed(PhysicsScene& scene);
    // The nearest live rigid body on the component's object or above it.
    static Rigidbody* NearestBody(const Component& component);

private:
    // Puts a live collider where it belongs now: into its body, or into its scene's world on its own.
    void Home(Collider& collider);
    // Takes a collider out of its body or world.
    void Unhome(Collider& collider);
    void BuildOwnObject(Collider& collider);
    void PushPose(Collider& collider);
    void SyncCollider(Collider& collider);
    void SyncBody(Rigidbody& body);
    void MarkForRebuild(Rigidbody& body);
    static void PoseChanged(Transform& transform);
    // The layer hook: static colliders are filed by layer in their world.
    static void LayerChanged(GameObject& object, int previous);
    void WakeAround(const Collider& collider);
    void SimulateWheels(float seconds);
    template <class T> static void Register(std::vector<T*>& list, T& item);
    template <class T> static void Unregister(std::vector<T*>& list, T& item);
    template <class T> static void Enqueue(std::vector<T*>& queue, T& item);
    template <class T> static void Dequeue(std::vector<T*>& queue, T& item);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    std::vector<PhysicsScene*> scenes_;
    // What the next sync looks at, in the order it was queued (a slot is cleared when its item goes).
    std::vector<Collider*> queuedColliders_;
    std::vector<Rigidbody*> queuedBodies_;
    ContactTracker contacts_;
    inline static PhysicsSystem* instance_ = nullptr;
};
