#pragma once
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the engine's glm values and Bullet's. Both use the same axes and the same rotation
// sense, so these copy numbers and nothing else.
namespace BulletConvert {

// A vector for Bullet.
inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
// A vector from Bullet.
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// A rotation for Bullet.
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// A rotation from Bullet.
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
// A pose for Bullet.
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace BulletConvert
