/*
 * Builds three low-poly meshes: a bare yard tile, a complete house lot and a flat ring marker. The
 * house takes its colours from biome and variant, gets a flat-roofed or gabled shape, and then
 * gains a path, a mailbox and a fence, all collected in one mesh. Each public function fills its
 * own local builder, so calls share no state. The road lies on the low x side of the lot, and the
 * flat pieces sit at slightly different heights so that they do not flicker where they overlap.
 */
#include "content/models/HouseModels.h"

#include <cmath>

#include "content/models/LowPolyMesh.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

using Palette::Rgb;
using Palette::Shade;

namespace {

// The colours of house, yard and path; the fence's colour is picked separately in House.
struct Style {
    Color wall, roof, trim, yard, path;
};

// A variant other than 0 gives the second set of colours, so 1 and 2 look the same. Yard and path
// ignore the variant, which lets Plot ask for variant 0 and still match the yard colour of either
// one.
Style StyleOf(Biome biome, int variant) {
    switch (biome) {
    case Biome::Desert:
        return {variant ? Rgb(222, 170, 120) : Rgb(236, 196, 142),
                variant ? Rgb(176, 96, 62) : Rgb(190, 120, 70), Rgb(120, 190, 200), Rgb(214, 180, 126),
                Rgb(190, 150, 104)};
    case Biome::Winter:
        return {variant ? Rgb(150, 84, 60) : Rgb(120, 82, 56), Rgb(242, 246, 252), Rgb(236, 226, 200),
                Rgb(232, 238, 246), Rgb(180, 170, 160)};
    // A biome without a case of its own gets the grass colours.
    case Biome::Grass:
    default:
        return {variant ? Rgb(244, 236, 214) : Rgb(236, 224, 196),
                variant ? Rgb(60, 96, 150) : Rgb(190, 68, 52), Rgb(255, 255, 255), Rgb(112, 174, 72),
                Rgb(190, 172, 140)};
    }
}

// A box house with a gable roof along z, its floor centred at (x, 0, z).
void GableHouse(LowPolyMesh& m, glm::vec3 at, glm::vec3 size, float roofHeight, const Style& s) {
    m.Box(at + glm::vec3(0, size.y / 2, 0), size, s.wall, s.wall);
    // The roof reaches 0.4 past the walls on every side, while the gable triangles below keep to
    // the walls' own size.
    const float hx = size.x / 2 + 0.4f, hz = size.z / 2 + 0.4f, y = size.y;
    auto p = [&](float x, float yy, float z) { return at + glm::vec3(x, yy, z); };
    // The two slopes run through their corners in opposite directions along z, so that both face
    // outwards.
    m.Quad(p(-hx, y, hz), p(0, y + roofHeight, hz), p(0, y + roofHeight, -hz), p(-hx, y, -hz), s.roof);
    m.Quad(p(hx, y, -hz), p(0, y + roofHeight, -hz), p(0, y + roofHeight, hz), p(hx, y, hz),
           Shade(s.roof, 0.85f));
    // The tip stops 0.2 below the ridge, which keeps the wall from poking through the roof.
    m.Triangle(p(-size.x / 2, y, -size.z / 2), p(0, y + roofHeight - 0.2f, -size.z / 2),
               p(size.x / 2, y, -size.z / 2), s.wall);
    m.Triangle(p(size.x / 2, y, size.z / 2), p(0, y + roofHeight - 0.2f, size.z / 2),
               p(-size.x / 2, y, size.z / 2), s.wall);
    // The door faces the road (-x), windows on both long sides.
    m.Box(at + glm::vec3(-size.x / 2 - 0.03f, 1.05f, 0), {0.08f, 2.1f, 1.1f}, Shade(s.roof, 0.7f));
    for (float z : {-size.z / 3, size.z / 3})
        for (float side : {-1.0f, 1.0f})
            m.Box(at + glm::vec3(side * (size.x / 2 + 0.03f), 1.7f, z), {0.08f, 1.0f, 1.1f},
                  Rgb(150, 200, 230), s.trim);
    // The chimney is as tall as the roof and centred at 0.6 of its height, so it starts hidden
    // under the slope and tops the ridge by a tenth: 0.28 for a roof of 2.8.
    m.Box(at + glm::vec3(size.x / 4, y + roofHeight * 0.6f, size.z / 4), {0.6f, roofHeight, 0.6f},
          Rgb(150, 90, 70));
}

// A flat-roofed adobe house with a parapet.
void FlatHouse(LowPolyMesh& m, glm::vec3 at, glm::vec3 size, const Style& s) {
    m.Box(at + glm::vec3(0, size.y / 2, 0), size, s.wall, Shade(s.wall, 1.06f));
    m.Box(at + glm::vec3(0, size.y + 0.2f, 0), size + glm::vec3(0.3f, 0.4f, 0.3f), s.roof,
          Shade(s.wall, 0.9f));
    m.Box(at + glm::vec3(0, size.y + 0.45f, 0), size - glm::vec3(0.5f, -0.1f, 0.5f), Shade(s.wall, 0.95f));
    m.Box(at + glm::vec3(-size.x / 2 - 0.03f, 1.05f, 0), {0.08f, 2.1f, 1.1f}, Rgb(110, 70, 40));
    for (float z : {-size.z / 3, size.z / 3})
        m.Box(at + glm::vec3(-size.x / 2 - 0.03f, 1.8f, z), {0.08f, 0.9f, 0.9f}, s.trim);
    for (float z : {-size.z / 2 + 0.8f, size.z / 2 - 0.8f})
        m.Box(at + glm::vec3(-size.x / 2 - 0.2f, size.y * 0.8f, z), {0.5f, 0.18f, 0.18f}, Rgb(130, 90, 50));
}

void Fence(LowPolyMesh& m, float x0, float x1, float z0, float z1, const Color& wood) {
    auto run = [&](glm::vec3 a, glm::vec3 b, bool gapInMiddle) {
        const float length = glm::length(b - a);
        // Gives a step of about 2 m with a post at both ends: a 15 m run has 7 steps and 8 posts,
        // 2.14 m apart. A run has to be at least 2 m long, since `posts` is the divisor below.
        const int posts = static_cast<int>(length / 2.0f);
        for (int i = 0; i <= posts; ++i) {
            const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(posts));
            m.Box(p + glm::vec3(0, 0.5f, 0), {0.14f, 1.0f, 0.14f}, wood);
        }
        const glm::vec3 mid = (a + b) * 0.5f, dir = (b - a) / length;
        // The full length along the run's axis plus a thin cross-section. This holds for runs
        // parallel to x or z; a diagonal one would get a wide box instead of a rail.
        const glm::vec3 size = glm::abs(dir) * length + glm::vec3(0.06f, 0.1f, 0.06f);
        if (!gapInMiddle) {
            for (float y : {0.45f, 0.8f})
                m.Box(mid + glm::vec3(0, y, 0), size, Shade(wood, 1.1f));
            return;
        }
        // Leave a gate in the middle for the path.
        const glm::vec3 half = glm::abs(dir) * (length / 2 - 1.2f) + glm::vec3(0.06f, 0.1f, 0.06f);
        // Each half rail is about length / 2 - 1.2 long and starts at its own end of the run. On
        // the 17 m side that is 7.3 m, which leaves the rails open for 2.4 m, from z = -1.2 to
        // 1.2.
        for (float y : {0.45f, 0.8f}) {
            m.Box(a + dir * (length / 4 - 0.6f) + glm::vec3(0, y, 0), half, Shade(wood, 1.1f));
            m.Box(b - dir * (length / 4 - 0.6f) + glm::vec3(0, y, 0), half, Shade(wood, 1.1f));
        }
    };
    // The side at x0 faces the road, so it is the one with the gate.
    run({x0, 0, z0}, {x0, 0, z1}, true);
    run({x1, 0, z0}, {x1, 0, z1}, false);
    run({x0, 0, z0}, {x1, 0, z0}, false);
    run({x0, 0, z1}, {x1, 0, z1}, false);
}

} // namespace

namespace HouseModels {

std::shared_ptr<Mesh> Plot(Biome biome) {
    LowPolyMesh m;
    const Style s = StyleOf(biome, 0);
    // A 10 by 10 m square centred on the origin, its corners ordered to face up. It lies at 0.03,
    // below the 0.06 of the path in House.
    m.Quad({-5, 0.03f, -5}, {-5, 0.03f, 5}, {5, 0.03f, 5}, {5, 0.03f, -5}, s.yard);
    return m.Build("HousePlot");
}

std::shared_ptr<Mesh> House(Biome biome, bool oneWay, int variant) {
    LowPolyMesh m;
    const Style s = StyleOf(biome, variant);
    const Color wood = biome == Biome::Winter ? Rgb(120, 86, 58) : Rgb(236, 232, 220);
    // The yard spans 1.5 to 17.5 m from the road, the house stands in its middle.
    const glm::vec3 at(oneWay ? 10.5f : 11.0f, 0, 0);
    // A one-way road gets a smaller house set 0.5 m nearer. Its front wall is at 10.5 - 3 = 7.5,
    // against 11 - 3.75 = 7.25 for the gabled house on a two-way road.
    if (biome == Biome::Desert)
        FlatHouse(m, at, oneWay ? glm::vec3(6, 3.0f, 7) : glm::vec3(8, 3.4f, 10), s);
    else
        GableHouse(m, at, oneWay ? glm::vec3(6, 2.8f, 7) : glm::vec3(7.5f, 3.4f, 10), oneWay ? 2.2f : 2.8f,
                   s);
    // A path from the gate to the door, the mailbox by the road.
    m.Quad({2.0f, 0.06f, -0.7f}, {2.0f, 0.06f, 0.7f}, {at.x - 3.8f, 0.06f, 0.7f}, {at.x - 3.8f, 0.06f, -0.7f},
           s.path);
    m.Prism({0.4f, 0, -1.6f}, 4, 0.06f, 0.06f, 1.1f, Rgb(90, 90, 96), 45);
    // The mailbox stands at x = 0.4, on the road side of the fence line at x = 2.
    m.Box({0.4f, 1.25f, -1.6f}, {0.55f, 0.35f, 0.3f}, Rgb(214, 52, 46));
    // The z range is even about 0, which lines the gate up with the path.
    Fence(m, 2.0f, 17.0f, -8.5f, 8.5f, wood);
    return m.Build("TargetHouse");
}

std::shared_ptr<Mesh> DropMarker() {
    LowPolyMesh m;
    const Color glow = Rgb(255, 214, 60);
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        // Each of the 16 segments covers 22.5 degrees; the last one ends at 360 and closes the
        // ring.
        const float a0 = 360.0f * static_cast<float>(i) / n * Mathf::Deg2Rad;
        const float a1 = 360.0f * static_cast<float>(i + 1) / n * Mathf::Deg2Rad;
        auto p = [&](float a, float r) { return glm::vec3(std::sin(a) * r, 0.08f, std::cos(a) * r); };
        // An even count keeps the two shades alternating across the seam where segment 15 meets
        // segment 0. At 0.08 the ring lies above both yard and path.
        m.Quad(p(a0, 1.6f), p(a0, 2.0f), p(a1, 2.0f), p(a1, 1.6f), i % 2 ? glow : Shade(glow, 0.9f));
    }
    return m.Build("DropMarker");
}

} // namespace HouseModels
