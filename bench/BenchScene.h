#pragma once

// A race-like test scene: hilly ground, a road, trees, rocks and lampposts as repeated meshes, a car with a
// smoke trail, a sun with shadows, fog and bloom. instances is the number of roadside props (24 triangles
// each); the ground adds about 2 000 triangles.
namespace BenchScene {
// Builds the scene into the active scene.
void Build(int instances);
} // namespace BenchScene
