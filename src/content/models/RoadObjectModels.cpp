/*
 * Assembles the low-poly meshes of the roadside objects from boxes, prisms, lumps and flat
 * polygons. Each builder fills its own LowPolyMesh and returns what Build makes of it; the
 * builders share only the colours and the flat-shape helpers, so they can run in any order. Where
 * shapes must be turned, m.frame is set first and acts on the shapes added after it, until it is
 * reset. The order of a shape's corners decides which way it faces, so flat faces seen from both
 * sides are added twice, and overlapping layers are kept 0.01 or more apart to prevent flicker.
 */
#include "content/models/RoadObjectModels.h"

#include <cmath>

#include "content/models/LowPolyMesh.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"

using Palette::Rgb;
using Palette::Shade;

namespace {

const Color kSteel = Rgb(150, 156, 165);
const Color kDarkSteel = Rgb(92, 98, 108);
const Color kLampGlow = Rgb(255, 226, 150);
const Color kSignWhite = Rgb(246, 244, 236);
const Color kSignRed = Rgb(214, 52, 46);
const Color kSignBlue = Rgb(40, 96, 178);
const Color kSignYellow = Rgb(250, 196, 40);
const Color kSignBack = Rgb(128, 132, 138);
const Color kAsphaltDark = Rgb(46, 46, 50);
// Besides the cracks, this near-black paints the arrow and the bar on the signs, so a change here
// shows on both.
const Color kAsphaltCrack = Rgb(30, 30, 33);
const Color kBark = Rgb(112, 78, 50);
const Color kWood = Rgb(170, 128, 84);
const Color kLeaves = Rgb(78, 140, 58);
const Color kRock = Rgb(128, 122, 116);
const Color kGold = Rgb(255, 198, 44);
const Color kStarYellow = Rgb(255, 232, 70);

// A flat polygon facing -z with its centre at c, `sides` corners on radius r (first corner at the top).
void Disc(LowPolyMesh& m, glm::vec3 c, int sides, float r, float z, const Color& color, float turn = 0) {
    // The corners run from the top toward +x; taken in the order centre, p0, p1 they face -z.
    // Three sides with r = 0.62 and no turn put them at 0, 120 and 240 degrees: (0, 0.62), (0.54,
    // -0.31) and (-0.54, -0.31).
    for (int i = 0; i < sides; ++i) {
        const float a0 = (turn + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * Mathf::Deg2Rad;
        const float a1 =
            (turn + 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides)) * Mathf::Deg2Rad;
        // z is an offset from c.z and not a position, which lets a caller stack several layers on
        // one centre.
        const glm::vec3 p0 = c + glm::vec3(std::sin(a0) * r, std::cos(a0) * r, z);
        const glm::vec3 p1 = c + glm::vec3(std::sin(a1) * r, std::cos(a1) * r, z);
        m.Triangle(glm::vec3(c.x, c.y, c.z + z), p0, p1, color);
    }
}

// The same polygon facing +z.
void DiscBack(LowPolyMesh& m, glm::vec3 c, int sides, float r, float z, const Color& color) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = 360.0f * static_cast<float>(i) / static_cast<float>(sides) * Mathf::Deg2Rad;
        const float a1 = 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides) * Mathf::Deg2Rad;
        const glm::vec3 p0 = c + glm::vec3(std::sin(a0) * r, std::cos(a0) * r, z);
        const glm::vec3 p1 = c + glm::vec3(std::sin(a1) * r, std::cos(a1) * r, z);
        // Swapping p0 and p1 reverses the winding and so turns the face to +z.
        m.Triangle(glm::vec3(c.x, c.y, c.z + z), p1, p0, color);
    }
}

// A rim of `sides` quads between radii r0 and r1 facing -z.
void Ring(LowPolyMesh& m, glm::vec3 c, int sides, float r0, float r1, float z, const Color& color) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = 360.0f * static_cast<float>(i) / static_cast<float>(sides) * Mathf::Deg2Rad;
        const float a1 = 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides) * Mathf::Deg2Rad;
        auto p = [&](float a, float r) { return c + glm::vec3(std::sin(a) * r, std::cos(a) * r, z); };
        // Going from the inner to the outer edge and then on to the next angle gives the same
        // winding as in Disc, so a ring and a disc on one centre face the same way.
        m.Quad(p(a0, r0), p(a0, r1), p(a1, r1), p(a1, r0), color);
    }
}

} // namespace

namespace RoadObjectModels {

std::shared_ptr<Mesh> Lamppost() {
    LowPolyMesh m;
    m.Box({0, 0.15f, 0}, {0.5f, 0.3f, 0.5f}, kDarkSteel);
    m.Prism({0, 0.3f, 0}, 6, 0.13f, 0.09f, 6.0f, kSteel);
    // The arm spans x from -2.1 to 0.1 and so covers the top of the pole, which ends at 0.3 + 6.0
    // = 6.3.
    m.Box({-1.0f, 6.25f, 0}, {2.2f, 0.14f, 0.16f}, kSteel);
    m.Box({-2.05f, 6.15f, 0}, {0.9f, 0.22f, 0.42f}, kDarkSteel, kDarkSteel);
    // The lamp's glass faces the road below it.
    m.Quad({-2.45f, 6.03f, 0.17f}, {-2.45f, 6.03f, -0.17f}, {-1.65f, 6.03f, -0.17f}, {-1.65f, 6.03f, 0.17f},
           kLampGlow);
    return m.Build("Lamppost");
}

std::shared_ptr<Mesh> RoadSign(int kind, const glm::quat& frame) {
    LowPolyMesh m;
    // The rotation must be in place before the first shape, or the pole would be left unturned.
    m.frame.rotation = frame;
    m.Prism({0, 0, 0}, 6, 0.05f, 0.05f, 2.3f, kSteel);
    // The pole has a radius of 0.05, so moving the centre 0.06 toward -z keeps the front face
    // clear of it.
    const glm::vec3 c(0, 2.25f, -0.06f);
    // Any kind other than 0 and 1, negative values included, ends up as the blue board.
    if (kind == 0) {
        // A red-rimmed warning triangle with a black curve arrow.
        const float r = 0.62f;
        Disc(m, c, 3, r, 0, kSignRed);
        // The layers step toward the viewer: white lies 0.01 before the red and the black arrow
        // 0.02. On the back the steps go toward +z.
        Disc(m, c, 3, r * 0.72f, -0.01f, kSignWhite);
        m.Quad(c + glm::vec3(-0.04f, -0.2f, -0.02f), c + glm::vec3(-0.04f, 0.08f, -0.02f),
               c + glm::vec3(0.05f, 0.08f, -0.02f), c + glm::vec3(0.05f, -0.2f, -0.02f), kAsphaltCrack);
        m.Triangle(c + glm::vec3(-0.12f, 0.08f, -0.02f), c + glm::vec3(0.0f, 0.24f, -0.02f),
                   c + glm::vec3(0.13f, 0.08f, -0.02f), kAsphaltCrack);
        // Signs read from both sides, so a sign on the far side of the road shows its face too.
        DiscBack(m, c, 3, r, 0.02f, kSignRed);
        DiscBack(m, c, 3, r * 0.72f, 0.03f, kSignWhite);
    } else if (kind == 1) {
        // A round limit sign: red ring on white with a dark bar.
        const float r = 0.5f;
        // The red is a rim here, so the white disc may lie at the same depth without overlapping
        // it: r * 0.74 = 0.37 is the inner radius of one and the outer radius of the other, and
        // both have 12 sides.
        Ring(m, c, 12, r * 0.74f, r, 0, kSignRed);
        Disc(m, c, 12, r * 0.74f, 0, kSignWhite);
        m.Quad(c + glm::vec3(-0.2f, -0.07f, -0.02f), c + glm::vec3(-0.2f, 0.07f, -0.02f),
               c + glm::vec3(0.2f, 0.07f, -0.02f), c + glm::vec3(0.2f, -0.07f, -0.02f), kAsphaltCrack);
        // The back is layered instead: a full red disc at 0.02, the white one at 0.03 and the bar
        // at 0.04.
        DiscBack(m, c, 12, r, 0.02f, kSignRed);
        DiscBack(m, c, 12, r * 0.74f, 0.03f, kSignWhite);
        m.Quad(c + glm::vec3(0.2f, -0.07f, 0.04f), c + glm::vec3(0.2f, 0.07f, 0.04f),
               c + glm::vec3(-0.2f, 0.07f, 0.04f), c + glm::vec3(-0.2f, -0.07f, 0.04f), kAsphaltCrack);
    } else {
        // A blue direction board with a white arrow.
        m.Plate(c, 1.3f, 0.8f, kSignBlue, kSignBlue);
        // The shaft from -0.45 to 0.2 and the head up to 0.46 stay within the board's half width
        // of 0.65.
        m.Quad(c + glm::vec3(-0.45f, -0.06f, -0.02f), c + glm::vec3(-0.45f, 0.06f, -0.02f),
               c + glm::vec3(0.2f, 0.06f, -0.02f), c + glm::vec3(0.2f, -0.06f, -0.02f), kSignWhite);
        m.Triangle(c + glm::vec3(0.2f, -0.2f, -0.02f), c + glm::vec3(0.2f, 0.2f, -0.02f),
                   c + glm::vec3(0.46f, 0.0f, -0.02f), kSignWhite);
        m.Quad(c + glm::vec3(0.45f, -0.06f, 0.02f), c + glm::vec3(0.45f, 0.06f, 0.02f),
               c + glm::vec3(-0.2f, 0.06f, 0.02f), c + glm::vec3(-0.2f, -0.06f, 0.02f), kSignWhite);
        m.Triangle(c + glm::vec3(-0.2f, 0.2f, 0.02f), c + glm::vec3(-0.2f, -0.2f, 0.02f),
                   c + glm::vec3(-0.46f, 0.0f, 0.02f), kSignWhite);
    }
    return m.Build("RoadSign");
}

std::shared_ptr<Mesh> RepairSign(const glm::quat& frame) {
    LowPolyMesh m;
    m.frame.rotation = frame;
    // Two legs of a folding stand, the striped board between them.
    for (float x : {-0.45f, 0.45f}) {
        // The origin is at the board's lower edge: the legs reach from y = 0 down to -0.6, the
        // board from 0 up to 0.5.
        m.Box({x, -0.3f, -0.12f}, {0.06f, 0.6f, 0.06f}, kDarkSteel);
        m.Box({x, -0.3f, 0.12f}, {0.06f, 0.6f, 0.06f}, kDarkSteel);
    }
    const float w = 1.1f, h = 0.5f;
    for (int i = 0; i < 5; ++i) {
        // Each stripe is 1.1 / 5 = 0.22 wide, so stripe 0 runs from -0.55 to -0.33. The end of one
        // stripe and the start of the next come from the same expression, which leaves no gap
        // between them.
        const float x0 = -w / 2 + w * static_cast<float>(i) / 5,
                    x1 = -w / 2 + w * static_cast<float>(i + 1) / 5;
        const Color c = i % 2 ? kSignWhite : kSignRed;
        // Shifting the top corners by 0.08 slants the stripes. Both sides use the same x values,
        // so front and back have one outline.
        m.Quad({x0, 0.0f, -0.13f}, {x0 + 0.08f, h, -0.13f}, {x1 + 0.08f, h, -0.13f}, {x1, 0.0f, -0.13f}, c);
        m.Quad({x1, 0.0f, 0.13f}, {x1 + 0.08f, h, 0.13f}, {x0 + 0.08f, h, 0.13f}, {x0, 0.0f, 0.13f}, c);
    }
    m.Prism({0.0f, h, 0.0f}, 6, 0.09f, 0.09f, 0.12f, Rgb(255, 150, 30));
    return m.Build("RepairSign");
}

std::shared_ptr<Mesh> RoadDamage() {
    LowPolyMesh m;
    // A ragged dark hole with broken slabs tilted up around it.
    const int n = 9;
    const glm::vec3 c(0, 0.23f, 0);
    for (int i = 0; i < n; ++i) {
        const float a0 = 360.0f * static_cast<float>(i) / n * Mathf::Deg2Rad;
        const float a1 = 360.0f * static_cast<float>(i + 1) / n * Mathf::Deg2Rad;
        // The radius stays between 0.95 and 1.65 and depends on i alone, so the outline is the
        // same on every build: i = 1 gives 1.3 + 0.35 * sin(2.3), about 1.56.
        const float r0 = 1.3f + 0.35f * std::sin(static_cast<float>(i) * 2.3f);
        const float r1 = 1.3f + 0.35f * std::sin(static_cast<float>(i + 1) * 2.3f);
        const glm::vec3 p0(std::sin(a0) * r0 * 1.4f, 0.23f, std::cos(a0) * r0);
        const glm::vec3 p1(std::sin(a1) * r1 * 1.4f, 0.23f, std::cos(a1) * r1);
        m.Triangle(c, p0, p1, kAsphaltCrack);
        // The factor scales the height too: 0.23 becomes 0.31, and after the -0.05 the outer edge
        // lies at about 0.26.
        const glm::vec3 q0 = p0 * 1.35f + glm::vec3(0, -0.05f, 0), q1 = p1 * 1.35f + glm::vec3(0, -0.05f, 0);
        // The inner edges rise by 0.16, 0.24 and 0.32 in turn, to at most 0.55. Each slab
        // therefore slopes down outward and breaks off at another height than its neighbour.
        const glm::vec3 lift(0, 0.16f + 0.08f * static_cast<float>(i % 3), 0);
        m.Quad(p0 + lift, q0, q1, p1 + lift, i % 2 ? kAsphaltDark : Shade(kAsphaltDark, 1.25f));
        // This wall closes the gap between the hole's edge and the raised slab; its winding makes
        // it face the hole.
        m.Quad(p0, p0 + lift, p1 + lift, p1, kAsphaltCrack);
    }
    return m.Build("RoadDamage");
}

std::shared_ptr<Mesh> Billboard() {
    LowPolyMesh m;
    // The posts reach 3 m below the foot, into the low side of a slope.
    for (float x : {-3.2f, 3.2f})
        m.Box({x, 1.0f, 0.2f}, {0.35f, 8.0f, 0.35f}, kWood);
    // The board spans y from 4.8 to 8.4, so it overlaps the posts, which end at 5.0, by 0.2.
    m.Box({0, 6.6f, 0.25f}, {9.4f, 3.6f, 0.2f}, kSignBack);
    // The poster: a sunset sky over a block of tofu, with the shop's red band.
    const glm::vec3 c(0, 6.6f, 0.13f);
    // The board's front is at z = 0.25 - 0.1 = 0.15. The poster lies 0.02 before it, the band and
    // the sun slightly further out.
    m.Quad(c + glm::vec3(-4.5f, -1.7f, 0), c + glm::vec3(-4.5f, 1.7f, 0), c + glm::vec3(4.5f, 1.7f, 0),
           c + glm::vec3(4.5f, -1.7f, 0), Rgb(255, 170, 80));
    m.Quad(c + glm::vec3(-4.5f, -1.7f, -0.01f), c + glm::vec3(-4.5f, -0.9f, -0.01f),
           c + glm::vec3(4.5f, -0.9f, -0.01f), c + glm::vec3(4.5f, -1.7f, -0.01f), kSignRed);
    // A solid box, unlike the rest of the poster: it reaches from z = -0.32 to 0.08 and so stands
    // out in front of the picture.
    m.Box(c + glm::vec3(-1.6f, 0.25f, -0.25f), {2.2f, 1.3f, 0.4f}, Rgb(250, 246, 225), Rgb(255, 252, 240));
    Disc(m, c + glm::vec3(2.3f, 0.6f, 0), 10, 0.8f, -0.02f, Rgb(255, 235, 120));
    return m.Build("Billboard");
}

std::shared_ptr<Mesh> FallenTree() {
    LowPolyMesh m;
    // Root plate standing up at the origin, trunk lying along -x, a crown of leaves at its far end.
    m.Lump({0.3f, 0.9f, 0}, 1.1f, 0.3f, 1.0f, 7, Rgb(120, 90, 60), Rgb(96, 70, 46));
    // A quarter turn about z sends the prism's +y to -x, so its 11 m run from x = 0 to -11. With
    // the axis at 0.55 the thick end, of radius 0.5, stays just above the ground.
    m.frame.rotation = Quat::AngleAxis(90, glm::vec3(0, 0, 1));
    m.frame.position = {0, 0.55f, 0};
    m.Prism({0, 0, 0}, 7, 0.5f, 0.3f, 11.0f, kBark);
    // Without this reset the crown would be turned as well, and a lump meant for x = -9.5 would
    // land deep below the ground.
    m.frame = {};
    m.Lump({-9.5f, 1.2f, 0.8f}, 2.0f, 0.25f, 0.7f, 11, kLeaves, Shade(kLeaves, 0.75f));
    m.Lump({-11.0f, 1.0f, -0.9f}, 1.6f, 0.25f, 0.7f, 12, Shade(kLeaves, 1.1f), Shade(kLeaves, 0.75f));
    m.Lump({-7.5f, 0.9f, -1.0f}, 1.3f, 0.25f, 0.7f, 13, kLeaves, Shade(kLeaves, 0.75f));
    return m.Build("FallenTree");
}

std::shared_ptr<Mesh> ObstacleRock() {
    LowPolyMesh m;
    m.Lump({0, 1.5f, 0}, 2.7f, 0.22f, 0.72f, 21, kRock, Shade(kRock, 0.72f));
    // The smaller lump's centre lies inside the big one's radius, so the two read as one rock.
    m.Lump({1.9f, 0.6f, 1.2f}, 1.1f, 0.25f, 0.7f, 22, Shade(kRock, 1.08f), Shade(kRock, 0.7f));
    return m.Build("ObstacleRock");
}

std::shared_ptr<Mesh> FinishLine() {
    LowPolyMesh m;
    const float half = 12.0f;
    for (float x : {-half, half}) {
        // The origin is the middle of the banner, so the posts run from y = 0 down to -5 and their
        // feet fill the lowest 0.4.
        m.Box({x, -2.5f, 0}, {0.6f, 5.0f, 0.6f}, kSignWhite, kSignWhite);
        m.Box({x, -5.0f + 0.2f, 0}, {1.0f, 0.4f, 1.0f}, kSignRed);
    }
    // A checkered banner, readable from both sides.
    const int columns = 24, rows = 3;
    // half is a float, so this is no integer division: 24 / 24 gives cells 1 wide.
    const float w = 2 * half / columns, h = 0.6f;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Color color = (r + c) % 2 ? Rgb(30, 30, 34) : kSignWhite;
            // The 1.5 is half of the three rows and centres the banner on y = 0, from -0.9 to 0.9.
            // It appears again in the top bar, so a change of rows must alter both.
            const float x0 = -half + w * static_cast<float>(c), y0 = -h * 1.5f + h * static_cast<float>(r);
            m.Quad({x0, y0, -0.05f}, {x0, y0 + h, -0.05f}, {x0 + w, y0 + h, -0.05f}, {x0 + w, y0, -0.05f},
                   color);
            m.Quad({x0 + w, y0, 0.05f}, {x0 + w, y0 + h, 0.05f}, {x0, y0 + h, 0.05f}, {x0, y0, 0.05f}, color);
        }
    // The extra 0.6 is the width of one post, which brings the bar flush with the outer sides of
    // both.
    m.Box({0, h * 1.5f + 0.1f, 0}, {2 * half + 0.6f, 0.2f, 0.2f}, kSignRed);
    return m.Build("FinishLine");
}

std::shared_ptr<Mesh> Coin() {
    LowPolyMesh m;
    // The turn sends the prism's +y to -z. Starting at z = 0.06 with a thickness of 0.12, the coin
    // ends at -0.06 and is centred on its origin's plane.
    m.frame.rotation = Quat::AngleAxis(-90, glm::vec3(1, 0, 0));
    m.frame.position = {0, 1.0f, 0.06f};
    m.Prism({0, 0, 0}, 10, 0.5f, 0.5f, 0.12f, kGold);
    m.frame = {};
    // The faces are at z = -0.06 and 0.06, so the paler discs lie 0.01 outside them. They are
    // placed in plain coordinates and need the frame reset first.
    Disc(m, {0, 1.0f, 0}, 10, 0.32f, -0.07f, Shade(kGold, 1.12f));
    DiscBack(m, {0, 1.0f, 0}, 10, 0.32f, 0.07f, Shade(kGold, 1.12f));
    return m.Build("Coin");
}

std::shared_ptr<Mesh> Star() {
    LowPolyMesh m;
    const glm::vec3 c(0, 1.0f, 0);
    const float outer = 0.65f, inner = 0.27f, depth = 0.14f;
    for (int i = 0; i < 10; ++i) {
        const float a0 = 36.0f * static_cast<float>(i) * Mathf::Deg2Rad;
        const float a1 = 36.0f * static_cast<float>(i + 1) * Mathf::Deg2Rad;
        // Even corners lie on the outer radius and odd ones on the inner. Ten steps of 36 degrees
        // give five points, and as ten is even, the last corner meets the first.
        const float r0 = i % 2 ? inner : outer, r1 = i % 2 ? outer : inner;
        const glm::vec3 p0 = c + glm::vec3(std::sin(a0) * r0, std::cos(a0) * r0, 0);
        const glm::vec3 p1 = c + glm::vec3(std::sin(a1) * r1, std::cos(a1) * r1, 0);
        // Each point is a little pyramid toward the viewer on both faces.
        const Color face = i % 2 ? kStarYellow : Shade(kStarYellow, 0.88f);
        // Only the centre is raised; the rim stays at z = 0 for both faces, so they meet there and
        // no side walls are needed.
        m.Triangle(c + glm::vec3(0, 0, -depth), p0, p1, face);
        m.Triangle(c + glm::vec3(0, 0, depth), p1, p0, face);
    }
    return m.Build("Star");
}

} // namespace RoadObjectModels
