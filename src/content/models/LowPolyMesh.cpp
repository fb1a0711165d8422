/*
 * Builds models as a plain list of triangles, three fresh vertices and three colours for each.
 * Quad, Box, Prism, Lump and Plate all end in Triangle, the one place where points pass through
 * the current frame. Changing the frame therefore affects later solids but not those already
 * added, and model code must reset it when a part is done. Because no vertex is shared, Build can
 * number them in order, and the Palette helpers supply the shades that set facets apart.
 */
#include "content/models/LowPolyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace {

// A small integer hash, so that a model's lumps look the same in every run without touching the game's
// random numbers.
float Hash01(uint32_t x) {
    // Shifts and multiplications spread every input bit over the word; the low 16 bits then become
    // a value from 0 to 1, both ends included.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffu) / 65535.0f;
}

} // namespace

void LowPolyMesh::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const Color& color) {
    vertices_.push_back(frame.Apply(a));
    vertices_.push_back(frame.Apply(b));
    vertices_.push_back(frame.Apply(c));
    // A mirrored frame turns the winding over; put it back so the face keeps facing out.
    if (frame.scale.x * frame.scale.y * frame.scale.z < 0)
        std::swap(vertices_[vertices_.size() - 1], vertices_[vertices_.size() - 2]);
    colors_.insert(colors_.end(), 3, color);
}

// The split runs along a-c, so four corners that are not in one plane fold along that diagonal.
// The choice of a matters for bent shapes.
void LowPolyMesh::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void LowPolyMesh::Box(glm::vec3 center, glm::vec3 size, const Color& sides, const Color& top) {
    const glm::vec3 h = size * 0.5f;
    // Takes corner signs of -1 or 1 and scales them by the half size, so the faces below can be
    // read as sign patterns.
    auto p = [&](float x, float y, float z) { return center + glm::vec3(x * h.x, y * h.y, z * h.z); };
    const Color dark = Palette::Shade(sides, 0.8f);
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), top);       // top
    Quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), dark);  // bottom
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), sides); // -z
    Quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), sides);     // +z
    Quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), dark);  // -x
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), dark);      // +x
}

// Each side adds its own slice of wall, top cap and bottom cap. The top cap is left out when r1 is
// 0, since the walls already meet in a point.
void LowPolyMesh::Prism(glm::vec3 base, int sides, float r0, float r1, float height, const Color& color,
                        float twist) {
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    auto ring = [&](int i, float r, glm::vec3 c) {
        // Angles start at +z and turn toward +x. The last side asks for ring(sides), a full turn
        // on from ring(0), so no wrapping of the index is needed.
        const float a = (twist + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * Mathf::Deg2Rad;
        return c + glm::vec3(std::sin(a) * r, 0, std::cos(a) * r);
    };
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 b0 = ring(i, r0, base), b1 = ring(i + 1, r0, base);
        const glm::vec3 t0 = ring(i, r1, top), t1 = ring(i + 1, r1, top);
        // Alternate faces a shade apart so the facets read even in flat light.
        const Color side = i % 2 ? Palette::Shade(color, 0.92f) : color;
        if (r1 > 0)
            Quad(b1, t1, t0, b0, side);
        else
            Triangle(b1, top, b0, side);
        if (r1 > 0) Triangle(t0, t1, top, Palette::Shade(color, 1.08f));
        Triangle(b0, base, b1, Palette::Shade(color, 0.7f));
    }
}

void LowPolyMesh::Lump(glm::vec3 center, float r, float rough, float squash, uint32_t seed,
                       const Color& color, const Color& shade) {
    // Subdivided octahedron: 6 corners and 12 edge midpoints pushed out to the ball, 32 faces.
    std::array<glm::vec3, 6> axis{glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                  glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    // The offset depends only on the seed and the direction. Neighbouring faces that share a
    // corner compute the same key and so the same point, which keeps the surface closed although
    // no vertices are shared.
    auto push = [&](glm::vec3 d) {
        d = glm::normalize(d);
        const uint32_t key = seed * 73856093u ^ static_cast<uint32_t>(std::lround(d.x * 97)) * 19349663u ^
                             static_cast<uint32_t>(std::lround(d.y * 97)) * 83492791u ^
                             static_cast<uint32_t>(std::lround(d.z * 97));
        // Hash01 is stretched to -1..1, so k stays within 1 - rough and 1 + rough. With r 0.7 and
        // rough 0.3 a corner lies 0.49 to 0.91 from the centre, before the squash.
        const float k = 1 + rough * (Hash01(key) * 2 - 1);
        glm::vec3 p = d * r * k;
        p.y *= squash;
        return center + p;
    };
    // The eight faces of the octahedron, each wound clockwise seen from outside.
    const int faces[8][3] = {{2, 4, 0}, {2, 0, 5}, {2, 5, 1}, {2, 1, 4},
                             {3, 0, 4}, {3, 5, 0}, {3, 1, 5}, {3, 4, 1}};
    for (const auto& f : faces) {
        const glm::vec3 a = axis[f[0]], b = axis[f[1]], c = axis[f[2]];
        const glm::vec3 ab = a + b, bc = b + c, ca = c + a;
        const glm::vec3 pa = push(a), pb = push(b), pc = push(c), pab = push(ab), pbc = push(bc),
                        pca = push(ca);
        // The first corner of each face is the top or bottom tip, so its sign picks the lit colour
        // for the upper half and the shade for the lower.
        const bool upper = a.y > 0;
        const Color lit = upper ? color : shade;
        Triangle(pa, pab, pca, lit);
        Triangle(pab, pb, pbc, Palette::Shade(lit, 0.94f));
        Triangle(pca, pbc, pc, Palette::Shade(lit, 0.97f));
        Triangle(pab, pbc, pca, Palette::Shade(lit, 1.04f));
    }
}

void LowPolyMesh::Plate(glm::vec3 center, float w, float h, const Color& front, const Color& back) {
    const float x = w / 2, y = h / 2;
    const glm::vec3 a = center + glm::vec3(-x, -y, 0), b = center + glm::vec3(-x, y, 0),
                    c = center + glm::vec3(x, y, 0), d = center + glm::vec3(x, -y, 0);
    // Both sides are always added, in the same plane but wound in opposite directions.
    Quad(a, b, c, d, front);
    Quad(d, c, b, a, back);
}

std::shared_ptr<Mesh> LowPolyMesh::Build(const char* name) const {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(vertices_);
    std::vector<uint32_t> triangles(vertices_.size());
    // The triangle list is simply 0, 1, 2 and so on, since every three vertices form a triangle.
    std::iota(triangles.begin(), triangles.end(), 0u);
    mesh->SetTriangles(std::move(triangles));
    mesh->SetColors(colors_);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

namespace Palette {

Color Rgb(int r, int g, int b) {
    // Channels must be within 0..255: the cast wraps around, so 256 would become 0.
    return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

Color Shade(const Color& c, float f) {
    // Clamping keeps a lightened bright channel at 1 (0.98 x 1.08 gives 1.0, not 1.058); alpha is
    // passed through.
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f),
            c.a};
}

} // namespace Palette
