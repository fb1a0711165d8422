/*
 * Collects coloured quads and turns them into one mesh. Box and Cabin return the builder so calls
 * can be chained, and Build only reads the lists, so more can be added and built afterwards.
 */
#include "content/race/BoxModelBuilder.h"

#include "platform/render/Mesh.h"

// Quads never share vertices, which keeps the faces flat when Build recalculates the normals. The
// base index must be taken before the corners are pushed: a second quad gets base 4 and indices 4,
// 5, 6, 4, 6, 7.
void BoxModelBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color) {
    auto base = static_cast<uint32_t>(vertices.size());
    for (glm::vec3 v : {a, b, c, d}) {
        vertices.push_back(v);
        colors.push_back(color);
    }
    // Clockwise seen from outside, the engine's front face.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        triangles.push_back(base + i);
}

BoxModelBuilder& BoxModelBuilder::Cabin(glm::vec3 center, glm::vec3 size, float taperFront, float taperBack,
                                        const Color& color) {
    glm::vec3 h = size * 0.5f;
    float x0 = center.x - h.x, x1 = center.x + h.x;
    float y0 = center.y - h.y, y1 = center.y + h.y;
    float z0 = center.z - h.z, z1 = center.z + h.z;
    // The two tapers together must stay below size.z, or the top edges cross. With z from -1.45 to
    // 0.75, 0.45 in front and 0.25 at the back, the top runs from -1.2 to 0.3.
    float t0 = z0 + taperBack, t1 = z1 - taperFront;
    // Bottom corners and the narrowed top corners.
    glm::vec3 b000{x0, y0, z0}, b100{x1, y0, z0}, b001{x0, y0, z1}, b101{x1, y0, z1};
    glm::vec3 t000{x0, y1, t0}, t100{x1, y1, t0}, t001{x0, y1, t1}, t101{x1, y1, t1};
    Quad(t000, t001, t101, t100, color); // top
    Quad(b000, b100, b101, b001, color); // bottom
    Quad(b001, b101, t101, t001, color); // front (+z)
    Quad(b100, b000, t000, t100, color); // back (-z)
    Quad(b000, b001, t001, t000, color); // left (-x)
    Quad(b101, b100, t100, t101, color); // right (+x)
    return *this;
}

BoxModelBuilder& BoxModelBuilder::Box(glm::vec3 center, glm::vec3 size, const Color& color) {
    return Cabin(center, size, 0, 0, color);
}

std::shared_ptr<Mesh> BoxModelBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>("BoxModel");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetColors(colors);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}
