#pragma once
#include <memory>

#include "state/Biome.h"

class Mesh;

// Low-poly trees and rocks of the three landscapes, standing on their origin.
namespace NatureModels {
// Tree kind 0 or 1 of a biome: grass a round broadleaf and a pine, desert a rare palm (0) and the common
// cactus (1), winter a snowy fir and a bare birch.
std::shared_ptr<Mesh> Tree(Biome biome, int kind);
// The roadside rock, about 1.2 m across before the generator's random scale.
std::shared_ptr<Mesh> RoadsideRock();
} // namespace NatureModels
