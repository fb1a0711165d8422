#pragma once
#include <memory>

#include "state/Biome.h"

class Mesh;

// Low-poly target houses. A house object stands just outside the road edge with +x pointing away from the
// road; its yard, house and fence lie on that side, the mailbox by the road.
namespace HouseModels {
// Plot of the yard: a 10 x 10 m patch centred on its origin (the house template scales it).
std::shared_ptr<Mesh> Plot(Biome biome);
// The house with its fence, path and mailbox: a family house on two-way roads, a smaller farmhouse or cabin
// on one-way roads, in one of two colour variants.
std::shared_ptr<Mesh> House(Biome biome, bool oneWay, int variant);
// The glowing ring that marks where the tofu is handed over.
std::shared_ptr<Mesh> DropMarker();
} // namespace HouseModels
