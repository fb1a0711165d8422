#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"

class btCollisionObject;
class btCollisionShape;
class PhysicMaterial;
class PhysicsScene;
class PhysicsSystem;
class Rigidbody;
class Scene;

// Base of the shapes that collide: BoxCollider, SphereCollider, MeshCollider. A solid collider on an object
// with a Rigidbody, or below one, is part of that body; anywhere else it is static. A trigger does not
// collide; it reports what enters, stays in and leaves it (OnTriggerEnter / Stay / Exit).
//
// Contact and trigger messages go to every behaviour of the collider's object and of its rigid body's
// object, enabled or not, as long as the object is active.
class Collider : public Component {
public:
    ~Collider() override;

    // Whether the collider only reports overlaps instead of colliding.
    bool isTrigger() const { return isTrigger_; }
    // Makes the collider a trigger or a solid shape; its current contacts end.
    void SetIsTrigger(bool trigger);
    // The surface material: the one set, or the engine's default material.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const;
    // Sets the surface material; nullptr goes back to the default material.
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // The rigid body this collider belongs to, or nullptr while it is static (or not live).
    Rigidbody* attachedRigidbody() const { return attachedRigidbody_; }
    // World-space box around the collider as the physics last saw it (empty at the object's position when
    // it collides with nothing).
    Bounds bounds() const;

protected:
    Collider();
    // Builds the shape at a world scale (absolute values); nullptr when there is nothing to collide with.
    virtual std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // The shape's centre in the object's local space.
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
    // Volume of the shape at a world scale, to share a body's mass among its colliders.
    virtual float Volume(const glm::vec3& scale) const = 0;
    // Fits a shape built by CreateShape to another world scale in place, keeping its place in the world and
    // the contacts found with it; false when it must be built anew.
    virtual bool FitShape(btCollisionShape& shape, const glm::vec3& scale) const {
        (void)shape;
        (void)scale;
        return false;
    }
    // Whether the shape is a triangle mesh (which can only be hit, never be a moving solid of its own).
    virtual bool isMesh() const { return false; }
    // Builds the shape again after one of its parameters changed.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    friend class PhysicsScene;
    friend class Rigidbody;
    void OnLiveChanged(bool live) override;
    void OnDetached() override;
    // World pose of the shape: the object's pose moved to the shape's centre.
    void ShapeFrame(glm::vec3& position, glm::quat& rotation) const;

    std::shared_ptr<PhysicMaterial> material_;
    bool isTrigger_ = false;

    // Kept by the physics system while the collider is live.
    bool registered_ = false;
    size_t registryIndex_ = 0;
    Rigidbody* attachedRigidbody_ = nullptr;
    std::shared_ptr<btCollisionShape> shape_;
    glm::vec3 shapeScale_{1.0f};
    std::unique_ptr<btCollisionObject> object_; // a collision object of its own (static colliders, triggers)
    PhysicsScene* scene_ = nullptr;             // the world object_ is in
    Scene* sceneOf_ = nullptr;                  // the scene that world belongs to
    const Transform* parentSeen_ = nullptr;
    const Transform* rootSeen_ = nullptr;
    uint64_t syncedPose_ = 0;
    bool queued_ = false; // waiting in the physics system's list of colliders to look at
    size_t queueSlot_ = 0;
};
