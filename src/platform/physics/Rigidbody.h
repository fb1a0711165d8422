#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class Collider;
class PhysicsScene;
class PhysicsSystem;
class Scene;

// Puts its object under physics: gravity, forces, contacts. The solid colliders on the object and below it
// (down to the next Rigidbody) make up its shape. The physics step writes its pose into the transform;
// setting the transform (or position / rotation here) teleports it. A kinematic body is moved only by
// the game (MovePosition / MoveRotation push what it meets).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Mass in kilograms (default 1).
    float mass() const { return mass_; }
    // Sets the mass; zero or less is an error.
    void SetMass(float mass);
    // Linear drag: each step the velocity is scaled by max(0, 1 - drag x step).
    float drag() const { return drag_; }
    // Sets the linear drag; negative is an error.
    void SetDrag(float drag);
    // Angular drag (default 0.05): each step the angular velocity is scaled by max(0, 1 - drag x step).
    float angularDrag() const { return angularDrag_; }
    // Sets the angular drag; negative is an error.
    void SetAngularDrag(float drag);
    // Largest angular speed in radians per second (default 7).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    // Sets the largest angular speed; negative is an error.
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Whether gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    // Switches gravity on or off for this body.
    void SetUseGravity(bool use);
    // Whether the body is moved by the game only (no forces, no gravity, infinite mass for others).
    bool isKinematic() const { return isKinematic_; }
    // Makes the body kinematic or dynamic.
    void SetIsKinematic(bool kinematic);
    // Axes along which the body cannot move or about which it cannot turn.
    RigidbodyConstraints constraints() const { return constraints_; }
    // Freezes or frees axes; the velocity along newly frozen axes stops.
    void SetConstraints(RigidbodyConstraints constraints);
    // Centre of mass in the object's local space (the colliders' centroid unless set).
    glm::vec3 centerOfMass() const;
    // Sets the centre of mass in the object's local space.
    void SetCenterOfMass(glm::vec3 localPoint);
    // Goes back to the centre of mass the colliders give.
    void ResetCenterOfMass();
    // Centre of mass in world space.
    glm::vec3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor in the object's local space (kg m^2), from the colliders and the mass.
    glm::vec3 inertiaTensor() const;

    // Velocity of the centre of mass, metres per second.
    glm::vec3 velocity() const;
    // Sets the velocity (ignored while kinematic).
    void SetVelocity(glm::vec3 velocity);
    // Angular velocity in radians per second, world axes.
    glm::vec3 angularVelocity() const;
    // Sets the angular velocity (ignored while kinematic).
    void SetAngularVelocity(glm::vec3 radiansPerSecond);
    // Velocity of a world point moving with the body.
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

    // World position of the object (the transform's).
    glm::vec3 position() const;
    // Teleports the body to a world position.
    void SetPosition(glm::vec3 position);
    // World rotation of the object (the transform's).
    glm::quat rotation() const;
    // Teleports the body to a world rotation.
    void SetRotation(glm::quat rotation);
    // Moves the body to a position at the next physics step: a kinematic body travels there and pushes what
    // is in the way; a dynamic one is put there keeping its velocity.
    void MovePosition(glm::vec3 position);
    // Turns the body to a rotation at the next physics step, the way MovePosition moves it.
    void MoveRotation(glm::quat rotation);

    // Adds a world-space force (see ForceMode).
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Adds a force given in the object's local axes.
    void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Adds a world-space torque.
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Adds a torque given in the object's local axes.
    void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Adds a world-space force at a world point (a force and the torque it makes about the centre of mass).
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);

    // Whether the body sleeps (it rests and the physics skips it until something pushes it).
    bool IsSleeping() const;
    // Puts the body to sleep.
    void Sleep();
    // Wakes the body up.
    void WakeUp();

private:
    friend class PhysicsSystem;
    friend class PhysicsScene;
    friend class WheelCollider;
    friend class ContactTracker;
    void OnLiveChanged(bool live) override;
    void OnDetached() override;
    // Whether the body is in a world and moved by forces.
    bool simulated() const;
    // Rebuilds the Bullet body from the colliders and settings and puts it into scene's world.
    void Rebuild(PhysicsScene& scene);
    // Takes the body out of its world.
    void RemoveFromWorld();
    // Marks the body for a rebuild at the next sync.
    void NeedsRebuild();
    // Puts the body where its transform is, keeping its velocity.
    void Teleport();
    // Updates the offsets of colliders that moved relative to the body.
    void UpdateChildPoses();
    // Applies pending MovePosition / MoveRotation before a step (before the transforms are synced).
    void ApplyMoves();
    // Writes the body's pose into the transform after a step.
    void WriteBack();
    // The collider behind a child shape of the compound (for contacts and ray hits).
    Collider* ChildCollider(int childIndex) const;
    // Bullet's linear and angular factors from the constraints.
    void ApplyConstraints();
    // Bullet's mass and inertia from mass and kinematic flag.
    void ApplyMass();
    // Bullet's gravity from useGravity.
    void ApplyGravity();
    // Frame of the Bullet body: the object's pose moved to the centre of mass.
    void BodyFrame(glm::vec3& position, glm::quat& rotation) const;
    void ThrowOutOfRange(const char* what, float value) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::optional<glm::vec3> centerOfMassSet_;
    glm::vec3 centerOfMassAuto_{0.0f};
    glm::vec3 unitInertia_{1.0f / 6.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;

    // Kept by the physics system while the body is live.
    bool registered_ = false;
    size_t registryIndex_ = 0;
    bool dirty_ = true;
    bool childMoved_ = false;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> solids_;   // solid colliders that belong to the body
    std::vector<Collider*> triggers_; // triggers that ride along with it
    std::vector<Collider*> children_; // the collider of each child shape of the compound
    std::vector<std::shared_ptr<btCollisionShape>> childShapes_;
    PhysicsScene* scene_ = nullptr;
    Scene* sceneOf_ = nullptr;
    uint64_t syncedPose_ = 0;
    bool queued_ = false; // waiting in the physics system's list of bodies to look at
    size_t queueSlot_ = 0;
    uint32_t layerBits_ = 0;
    int groundedWheels_ = 0;
    // Velocities just before the step, for the relative velocity of a new contact.
    glm::vec3 preVelocity_{0.0f};
    glm::vec3 preAngularVelocity_{0.0f};
    glm::vec3 preCenter_{0.0f};
};
