#pragma once
#include "platform/physics/Collider.h"

// A box, centred on a point of the object's local space.
class BoxCollider : public Collider {
public:
    // Centre of the box in the object's local space.
    glm::vec3 center() const { return center_; }
    // Moves the box's centre.
    void SetCenter(glm::vec3 center);
    // Full size of the box along the object's axes (default 1, 1, 1).
    glm::vec3 size() const { return size_; }
    // Resizes the box; negative sizes count as their absolute value.
    void SetSize(glm::vec3 size);

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    glm::vec3 shapeCenter() const override { return center_; }
    float Volume(const glm::vec3& scale) const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};
