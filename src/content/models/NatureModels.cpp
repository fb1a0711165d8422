/*
 * Puts together trees and a rock from the prisms, lumps and boxes of LowPolyMesh. Tree picks a
 * shape by biome and kind, and the helper for that shape adds solids to the mesh it is handed,
 * growing up from y = 0. Helpers that move the frame for fronds or branches reset it before adding
 * parts given in model space. Lump seeds are fixed, so a given tree has the same shape every time.
 */
#include "content/models/NatureModels.h"

#include "content/models/LowPolyMesh.h"
#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"

using Palette::Rgb;
using Palette::Shade;

namespace {

const Color kBark = Rgb(110, 76, 48);
const Color kSnow = Rgb(240, 244, 250);

void Broadleaf(LowPolyMesh& m) {
    const Color leaves = Rgb(86, 156, 62);
    m.Prism({0, 0, 0}, 6, 0.28f, 0.2f, 2.6f, kBark);
    // The trunk ends at 2.6, while even the most dented underside of this lump reaches down to
    // about 2.3, so the trunk's end stays hidden in the leaves.
    m.Lump({0, 3.6f, 0}, 1.9f, 0.22f, 0.9f, 1, leaves, Shade(leaves, 0.72f));
    m.Lump({0.9f, 3.0f, 0.5f}, 1.2f, 0.25f, 0.85f, 2, Shade(leaves, 1.08f), Shade(leaves, 0.72f));
    m.Lump({-0.8f, 3.2f, -0.6f}, 1.2f, 0.25f, 0.85f, 3, Shade(leaves, 0.95f), Shade(leaves, 0.72f));
}

void Pine(LowPolyMesh& m, const Color& needles, bool snowy) {
    m.Prism({0, 0, 0}, 5, 0.22f, 0.16f, 1.4f, kBark);
    const float radius[] = {1.9f, 1.5f, 1.05f};
    for (int i = 0; i < 3; ++i) {
        // Tiers start at 1.1, 2.45 and 3.8 and are 2.3 high, so each begins inside the one below.
        // The twist of 17 degrees per tier keeps their edges from lining up.
        const float y = 1.1f + 1.35f * static_cast<float>(i);
        m.Prism({0, y, 0}, 7, radius[i], 0.0f, 2.3f, Shade(needles, 1.0f + 0.06f * static_cast<float>(i)),
                static_cast<float>(i) * 17);
        if (snowy)
            m.Prism({0, y + 1.35f, 0}, 7, radius[i] * 0.42f, 0.0f, 0.95f, kSnow, static_cast<float>(i) * 17);
    }
}

void Palm(LowPolyMesh& m) {
    const Color frond = Rgb(96, 150, 58);
    // A leaning trunk of stacked rings and a crown of drooping fronds.
    for (int i = 0; i < 6; ++i) {
        const float y = 0.9f * static_cast<float>(i);
        // Rings are 0.95 high but 0.9 apart, so they overlap by 0.05 while each steps 0.12
        // sideways to make the lean.
        m.Prism({0.12f * static_cast<float>(i), y, 0}, 6, 0.26f - 0.02f * static_cast<float>(i),
                0.2f - 0.02f * static_cast<float>(i), 0.95f, i % 2 ? kBark : Shade(kBark, 1.15f));
    }
    const glm::vec3 top(0.72f, 5.4f, 0);
    for (int i = 0; i < 7; ++i) {
        m.frame.position = top;
        // Seven fronds at 51.4 degrees make nearly a full turn.
        m.frame.rotation = Quat::AngleAxis(51.4f * static_cast<float>(i), glm::vec3(0, 1, 0));
        // The quad folds along its base-to-tip diagonal, which becomes the spine. The quad below
        // has the opposite winding and the same fold, forming a darker underside.
        m.Quad({0, 0, 0}, {0.5f, 0.15f, 1.2f}, {0, -0.9f, 2.6f}, {-0.5f, 0.15f, 1.2f},
               i % 2 ? frond : Shade(frond, 0.85f));
        m.Quad({0, 0, 0}, {-0.5f, 0.15f, 1.2f}, {0, -0.9f, 2.6f}, {0.5f, 0.15f, 1.2f}, Shade(frond, 0.7f));
    }
    // `top` is in model space; without the reset the crown's lump would be moved by it twice.
    m.frame = {};
    m.Lump(top, 0.35f, 0.2f, 1.0f, 5, Rgb(130, 96, 50), Rgb(100, 72, 40));
}

void Cactus(LowPolyMesh& m) {
    const Color green = Rgb(88, 148, 84);
    m.Prism({0, 0, 0}, 7, 0.4f, 0.36f, 3.2f, green);
    m.Prism({0, 3.2f, 0}, 7, 0.36f, 0.0f, 0.35f, Shade(green, 1.1f));
    // Two arms bending upward.
    for (float side : {-1.0f, 1.0f}) {
        // The arms start at different heights so that the cactus is not symmetrical.
        const float y = side < 0 ? 1.3f : 1.8f;
        m.Box({side * 0.62f, y, 0}, {0.5f, 0.42f, 0.42f}, green);
        m.Prism({side * 0.78f, y, 0}, 6, 0.22f, 0.2f, 1.1f, Shade(green, 0.95f));
        m.Prism({side * 0.78f, y + 1.1f, 0}, 6, 0.2f, 0.0f, 0.22f, Shade(green, 1.1f));
    }
}

void Birch(LowPolyMesh& m) {
    const Color bark = Rgb(226, 224, 214);
    m.Prism({0, 0, 0}, 6, 0.2f, 0.12f, 4.6f, bark);
    for (int i = 0; i < 4; ++i)
        m.Box({0, 0.8f + 1.0f * static_cast<float>(i), 0}, {0.34f, 0.08f, 0.34f}, Rgb(60, 58, 56));
    // Bare branches with snow on them.
    for (int i = 0; i < 4; ++i) {
        m.frame.position = {0, 2.6f + 0.5f * static_cast<float>(i), 0};
        // The right-hand rotation applies first: the branch tilts 50 degrees from upright, then
        // turns around the trunk by 95 degrees per branch.
        m.frame.rotation = Quat::AngleAxis(95.0f * static_cast<float>(i), glm::vec3(0, 1, 0)) *
                           Quat::AngleAxis(50, glm::vec3(1, 0, 0));
        m.Prism({0, 0, 0}, 4, 0.07f, 0.03f, 1.3f, bark);
    }
    m.frame = {};
    m.Lump({0, 4.8f, 0}, 0.9f, 0.3f, 0.8f, 9, kSnow, Rgb(200, 210, 225));
}

} // namespace

namespace NatureModels {

// Any kind other than 0 gives the second tree of the biome. A biome value outside the three cases
// yields an empty mesh.
std::shared_ptr<Mesh> Tree(Biome biome, int kind) {
    LowPolyMesh m;
    switch (biome) {
    case Biome::Grass:
        if (kind == 0)
            Broadleaf(m);
        else
            Pine(m, Rgb(54, 116, 60), false);
        break;
    case Biome::Desert:
        if (kind == 0)
            Palm(m);
        else
            Cactus(m);
        break;
    case Biome::Winter:
        if (kind == 0)
            Pine(m, Rgb(46, 96, 72), true);
        else
            Birch(m);
        break;
    }
    return m.Build("Tree");
}

std::shared_ptr<Mesh> RoadsideRock() {
    LowPolyMesh m;
    const Color rock = Rgb(136, 130, 124);
    // Centred at 0.35 with a nominal half height of 0.49, so the rock's underside sinks into the
    // ground.
    m.Lump({0, 0.35f, 0}, 0.7f, 0.3f, 0.7f, 31, rock, Shade(rock, 0.7f));
    return m.Build("Rock");
}

} // namespace NatureModels
