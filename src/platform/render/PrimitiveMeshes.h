#pragma once
#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

// Simple flat-shaded meshes, centred on the origin, with normals and bounds: for blocking out scenes,
// markers, tests and benchmarks.
namespace PrimitiveMeshes {
// A cube of the given edge length, one colour.
std::shared_ptr<Mesh> Cube(float size = 1, const Color& color = Color::white);
// A flat rectangle in the x-z plane facing up (+y): ground, road patches.
std::shared_ptr<Mesh> Plane(float width, float depth, const Color& color = Color::white);
// A rectangle in the x-y plane facing -z (toward a camera looking along +z), with uv 0 .. 1.
std::shared_ptr<Mesh> Quad(float width, float height, const Color& color = Color::white);
} // namespace PrimitiveMeshes
