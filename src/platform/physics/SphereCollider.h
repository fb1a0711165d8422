#pragma once
#include "platform/physics/Collider.h"

// A sphere, centred on a point of the object's local space.
class SphereCollider : public Collider {
public:
    // Centre of the sphere in the object's local space.
    glm::vec3 center() const { return center_; }
    // Moves the sphere's centre.
    void SetCenter(glm::vec3 center);
    // Radius in local units (default 0.5); the largest axis of the object's scale applies.
    float radius() const { return radius_; }
    // Sets the radius; negative is an error.
    void SetRadius(float radius);

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 shapeCenter() const override { return center_; }
    float Volume(const glm::vec3& scale) const override;
    bool FitShape(btCollisionShape& shape, const glm::vec3& scale) const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};
