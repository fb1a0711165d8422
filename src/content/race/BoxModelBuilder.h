#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

class Mesh;

// Builds flat-shaded, vertex-coloured meshes out of boxes and wedges: the blocky low-poly look of the race's
// own props (traffic cars, the tofu box).
class BoxModelBuilder {
public:
    // Adds a box with its centre and full size, in one colour.
    BoxModelBuilder& Box(glm::vec3 center, glm::vec3 size, const Color& color);
    // Adds a box whose top face is narrowed front and back by `taper` (a cabin with sloped windows).
    BoxModelBuilder& Cabin(glm::vec3 center, glm::vec3 size, float taperFront, float taperBack,
                           const Color& color);
    // The mesh of everything added, with normals and bounds.
    std::shared_ptr<Mesh> Build() const;

private:
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color);
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    std::vector<Color> colors;
};
