#pragma once
#include <memory>

#include <glm/gtc/quaternion.hpp>

class Mesh;

// Low-poly models of the things along the road: furniture, hazards, pickups and the finish. Each is built
// around its object's origin the way the road generator places it (see the notes per model).
namespace RoadObjectModels {
// A street lamp: pole at the origin, arm and lamp reaching over the road toward -x, 6.5 m tall.
std::shared_ptr<Mesh> Lamppost();
// Road sign kinds: 0 curve warning triangle, 1 round speed limit, 2 blue direction board. Upright, plate
// facing -z, foot at the origin; built in the frame `frame` so that an object turned to it stands upright.
std::shared_ptr<Mesh> RoadSign(int kind, const glm::quat& frame);
// A striped road-works sign on a folding stand, its centre 0.6 m above its feet (built in `frame`).
std::shared_ptr<Mesh> RepairSign(const glm::quat& frame);
// A patch of broken asphalt with raised edges, about 4 x 3 m.
std::shared_ptr<Mesh> RoadDamage();
// A big desert billboard on two posts, 9 m wide, facing -z.
std::shared_ptr<Mesh> Billboard();
// A fallen tree: root plate at the origin, trunk lying 11 m along -x.
std::shared_ptr<Mesh> FallenTree();
// A boulder of about 2.7 m radius sitting on the ground.
std::shared_ptr<Mesh> ObstacleRock();
// A finish gate 24 m wide: checkered banner at the origin, posts down to 5 m below it.
std::shared_ptr<Mesh> FinishLine();
// A gold coin standing upright, 1 m across, centred 1 m above its origin.
std::shared_ptr<Mesh> Coin();
// A five-pointed star standing upright, 1.3 m across, centred 1 m above its origin.
std::shared_ptr<Mesh> Star();
} // namespace RoadObjectModels
