#include "road/GroundFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/physics/Physics.h"

namespace {

// The ground (12) and the road with its verges (13).
constexpr uint32_t kGroundLayers = (1u << 12) | (1u << 13);
// Rays start this high above the object's feet; the hills are at most 15 m high.
constexpr float kRayTop = 100.0f;

} // namespace

bool GroundFit::GroundUnder(glm::vec3 point, float& height) {
    RaycastHit hit;
    if (!Physics::Raycast({point.x, kRayTop, point.z}, {0, -1, 0}, hit, 2 * kRayTop, kGroundLayers))
        return false;
    height = hit.point.y;
    return true;
}

void GroundFit::Stand(glm::quat rest) {
    rest_ = rest;
    transform().SetRotation(rest);
    Fit();
}

void GroundFit::Fit() {
    Transform& self = transform();
    self.SetRotation(rest_);
    const glm::vec3 scale = self.lossyScale();
    const glm::vec3 at = self.position();
    float highest = -Mathf::Infinity, lowest = Mathf::Infinity;
    for (const glm::vec3& foot : feet) {
        float ground = 0;
        if (!GroundUnder(at + rest_ * glm::vec3(foot.x * scale.x, 0, foot.z * scale.z), ground)) continue;
        highest = std::max(highest, ground);
        lowest = std::min(lowest, ground);
    }
    if (highest == -Mathf::Infinity) return;
    const glm::vec3 stand(at.x, std::min(highest, lowest + reach), at.z);
    self.SetPosition(stand);
    if (!hasTip) return;

    const glm::vec3 along = rest_ * glm::vec3(tip.x * scale.x, 0, tip.z * scale.z);
    float ground = 0;
    const float length = glm::length(along);
    if (length <= 0 || !GroundUnder(stand + along, ground)) return;
    // A positive turn about z lowers the tip, which lies along -x.
    const float pitch =
        std::clamp(std::atan2(stand.y - ground, length) * Mathf::Rad2Deg, -maxPitch, maxPitch);
    self.SetRotation(rest_ * Quat::AngleAxis(pitch, glm::vec3(0, 0, 1)));
}
