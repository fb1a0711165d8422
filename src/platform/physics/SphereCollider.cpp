/*
 * Sizes a Bullet sphere from a local radius times the largest scale axis; creation, refitting and
 * volume share that rule, and both setters report a shape change.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <stdexcept>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Mathf.h"

void SphereCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // Written as a negated test so that NaN is rejected too; zero passes.
    if (!(radius >= 0.0f))
        throw std::invalid_argument("SphereCollider on \"" + name() + "\": radius " + std::to_string(radius) +
                                    " is negative");
    radius_ = radius;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    return std::make_shared<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

bool SphereCollider::FitShape(btCollisionShape& shape, const glm::vec3& scale) const {
    // A sphere only knows its radius: a pulsing drop point just takes the new one.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(radius_ * std::max({scale.x, scale.y, scale.z}));
    return true;
}

// Radius 0.5 at scale (1, 2, 1) gives r = 1 and a volume of about 4.19.
float SphereCollider::Volume(const glm::vec3& scale) const {
    float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}
