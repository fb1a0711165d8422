#include "road/RoadExternalObject.h"

#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "road/RoadGenerator.h"

namespace {

// What a tree must not stand on: the road surface (13) and objects that keep the ground free (22).
constexpr uint32_t kBlockingLayers = (1u << 13) | (1u << 22);
constexpr uint32_t kTerrainLayers = 1u << 12;

} // namespace

void RoadExternalObject::Awake() {
    thisTransform_ = transform();
}

void RoadExternalObject::PutOnGround() {
    Transform& self = thisTransform_ ? *thisTransform_ : transform();
    const glm::vec3 at = self.position();
    const glm::vec3 from(at.x, 100, at.z);
    const glm::vec3 down(0, -200, 0);
    if (Physics::Raycast(from, down, hit_, Mathf::Infinity, kBlockingLayers)) {
        self.SetPosition(RoadGenerator::kParkedPosition);
        return;
    }
    if (Physics::Raycast(from, down, hit_, Mathf::Infinity, kTerrainLayers))
        self.SetPosition({at.x, hit_.point.y, at.z});
}
