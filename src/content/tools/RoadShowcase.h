#pragma once

// Scenes that show the generated road of a run without a car: a camera flies down the road the way a car
// would drive it while the road and the ground stream ahead of it and are recycled behind. For looking at
// the landscapes ("--scene RoadShowcase --screenshot shot.png --frames 600") and for measuring the road's
// share of a race frame.
namespace RoadShowcase {
// Registers "RoadShowcase" (two-way road, grass), "RoadShowcaseDesert" (one-way road, desert) and
// "RoadShowcaseWinter" (four-way road, winter).
void Register();
} // namespace RoadShowcase
