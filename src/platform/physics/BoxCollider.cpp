#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"

void BoxCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 half = size_ * scale * 0.5f;
    auto shape = std::make_shared<btBoxShape>(BulletConvert::ToBullet(half));
    // The margin lies inside the box; a thin box gets a thinner one so that it keeps its size.
    float smallest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 0.0f)));
    return shape;
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    glm::vec3 s = size_ * scale;
    return s.x * s.y * s.z;
}
