#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Color.h"

class Mesh;

// Builds flat-shaded, vertex-coloured low-poly models from simple solids: every face owns its vertices, so
// each facet catches the light on its own, and every face carries its colour in its vertices. Solids are
// placed through a frame (position, rotation, scale) that the model code moves around.
class LowPolyMesh {
public:
    // The frame the next solids are placed in.
    struct Frame {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
        // A point of the frame in the model's space.
        glm::vec3 Apply(glm::vec3 p) const { return position + rotation * (p * scale); }
    };

    // The current frame; solids added go through it.
    Frame frame;

    // A triangle, clockwise seen from the side it faces.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const Color& color);
    // A quad a-b-c-d, clockwise seen from the side it faces.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color);
    // A box of size around center; top and sides may differ in colour.
    void Box(glm::vec3 center, glm::vec3 size, const Color& sides, const Color& top);
    // A box of one colour.
    void Box(glm::vec3 center, glm::vec3 size, const Color& color) { Box(center, size, color, color); }
    // An upright prism of `sides` faces from y0 to y1, radius r0 at the bottom and r1 at the top (a cone
    // when r1 is 0), its first corner turned by twist degrees; capped at both ends.
    void Prism(glm::vec3 base, int sides, float r0, float r1, float height, const Color& color,
               float twist = 0);
    // A lumpy rock or bush: an octahedron-based ball of radius r, each corner pushed in or out by up to
    // `rough` (a fraction of r) by a fixed pattern of `seed`, flattened to `squash` in height.
    void Lump(glm::vec3 center, float r, float rough, float squash, uint32_t seed, const Color& color,
              const Color& shade);
    // A flat plate in the frame's x-y plane facing -z (and +z when doubleSided), width w, height h.
    void Plate(glm::vec3 center, float w, float h, const Color& front, const Color& back);

    // Vertices added so far.
    size_t vertexCount() const { return vertices_.size(); }
    // The finished mesh with normals, colours and bounds.
    std::shared_ptr<Mesh> Build(const char* name) const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<Color> colors_;
};

// Colour helpers for the models.
namespace Palette {
// A colour from 0..255 channels.
Color Rgb(int r, int g, int b);
// c darkened (f < 1) or lightened (f > 1).
Color Shade(const Color& c, float f);
} // namespace Palette
