#include "content/office/OfficeRoomModels.h"

#include <cmath>

#include "content/models/LowPolyMesh.h"
#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"

using Palette::Rgb;
using Palette::Shade;

namespace OfficeRoomModels {

namespace {
constexpr float F = kFloor;
constexpr float kCeiling = 4.2f;

// A box standing on the floor: its footprint centred at (x, z), its bottom `lift` above the floor.
void Stand(LowPolyMesh& m, float x, float z, glm::vec3 size, const Color& color, float lift = 0) {
    m.Box({x, F + lift + size.y / 2, z}, size, color, Shade(color, 1.08f));
}

// ---- office ----------------------------------------------------------------------------------------------
const Color kDesk = Rgb(196, 150, 104);
const Color kDeskDark = Rgb(150, 108, 72);
const Color kChair = Rgb(60, 70, 92);
const Color kScreen = Rgb(92, 200, 255);
const Color kScreenFrame = Rgb(40, 44, 52);
const Color kPlant = Rgb(88, 170, 80);
const Color kPot = Rgb(200, 110, 70);

void Plant(LowPolyMesh& m, float x, float z, float size = 1) {
    m.Prism({x, F, z}, 6, 0.22f * size, 0.28f * size, 0.45f * size, kPot);
    m.Lump({x, F + 0.45f * size + 0.35f * size, z}, 0.42f * size, 0.35f, 1.2f,
           static_cast<uint32_t>(x * 7 + z), kPlant, Shade(kPlant, 0.8f));
}

void Monitor(LowPolyMesh& m, float x, float z, float width = 0.7f) {
    const float top = F + 0.78f;
    m.Box({x, top + 0.12f, z + 0.1f}, {0.1f, 0.24f, 0.1f}, kScreenFrame);
    m.Box({x, top + 0.45f, z + 0.1f}, {width, 0.44f, 0.06f}, kScreenFrame);
    m.Box({x, top + 0.45f, z + 0.065f}, {width - 0.08f, 0.36f, 0.02f}, kScreen);
}

// A desk facing the front, its worker's chair behind it.
void Desk(LowPolyMesh& m, float x, float z, int screens, float width = 1.7f, const Color& top = kDesk) {
    m.Box({x, F + 0.74f, z}, {width, 0.08f, 0.85f}, Shade(top, 0.9f), top);
    for (float side : {-1.0f, 1.0f})
        m.Box({x + side * (width / 2 - 0.06f), F + 0.35f, z}, {0.08f, 0.7f, 0.8f}, kDeskDark);
    m.Box({x, F + 0.45f, z - 0.36f}, {width - 0.2f, 0.5f, 0.04f}, kDeskDark);
    // The chair.
    Stand(m, x, z + 0.85f, {0.55f, 0.08f, 0.55f}, kChair, 0.42f);
    Stand(m, x, z + 1.1f, {0.55f, 0.6f, 0.08f}, kChair, 0.5f);
    Stand(m, x, z + 0.85f, {0.08f, 0.42f, 0.08f}, kScreenFrame);
    if (screens == 0) {
        // A telephone and papers.
        m.Box({x - 0.4f, F + 0.82f, z}, {0.3f, 0.08f, 0.22f}, Rgb(220, 60, 60));
        m.Box({x + 0.3f, F + 0.79f, z - 0.05f}, {0.4f, 0.02f, 0.3f}, Rgb(250, 250, 245));
    }
    for (int i = 0; i < screens; ++i)
        Monitor(m, x + (screens == 1 ? 0.0f : (i == 0 ? -0.38f : 0.38f)), z, screens == 1 ? 0.7f : 0.62f);
}

void Cabinet(LowPolyMesh& m, float x, float z, const Color& color) {
    Stand(m, x, z, {0.6f, 1.3f, 0.6f}, color);
    for (int drawer = 0; drawer < 3; ++drawer)
        m.Box({x, F + 0.3f + drawer * 0.4f, z - 0.31f}, {0.3f, 0.05f, 0.02f}, Rgb(230, 230, 230));
}

void OfficeLook(LowPolyMesh& m, int level) {
    // A rug under the desks grows with the business.
    const Color rug = level >= 6 ? Rgb(170, 50, 60) : Rgb(90, 130, 170);
    m.Box({-4, F + 0.01f, -4.2f}, {3.0f + level * 0.5f, 0.02f, 2.4f + level * 0.4f}, rug);
    Desk(m, -5.2f, -5.0f, level >= 3 ? (level >= 5 ? 2 : 1) : 0);
    Plant(m, -6.9f, -6.9f, 1.1f);
    // The first office is small but lived in: the chair at the desk, a bin, and a bookcase of binders.
    Stand(m, -5.0f, -5.85f, {0.55f, 0.45f, 0.55f}, Rgb(60, 64, 78));
    Stand(m, -5.0f, -6.1f, {0.55f, 0.6f, 0.08f}, Rgb(60, 64, 78), 0.45f);
    m.Prism({-6.3f, F, -5.7f}, 8, 0.17f, 0.2f, 0.4f, Rgb(150, 156, 166));
    Stand(m, -2.1f, -0.35f, {1.0f, 1.5f, 0.45f}, kDesk);
    for (int binder = 0; binder < 8; ++binder)
        m.Box({-2.45f + (binder % 4) * 0.23f, F + 0.45f + (binder / 4) * 0.55f, -0.6f}, {0.16f, 0.4f, 0.06f},
              binder % 3 == 0 ? Rgb(220, 80, 60) : (binder % 3 == 1 ? Rgb(60, 110, 200) : Rgb(250, 200, 60)));
    // The notice board with the first orders pinned on it, and the clock.
    m.Box({-6.2f, 1.75f, -0.08f}, {1.4f, 1.0f, 0.05f}, Rgb(190, 140, 90));
    for (int note = 0; note < 4; ++note)
        m.Box({-6.6f + (note % 2) * 0.7f, 1.95f - (note / 2) * 0.45f, -0.12f}, {0.45f, 0.32f, 0.02f},
              note % 3 ? Rgb(255, 244, 160) : Rgb(255, 255, 255));
    m.Prism({-0.9f, 2.1f, -0.12f}, 12, 0.3f, 0.3f, 0.05f, Rgb(250, 250, 250));
    m.Box({-0.9f, 2.2f, -0.2f}, {0.04f, 0.22f, 0.02f}, Rgb(40, 40, 40));
    if (level >= 2) {
        Desk(m, -2.6f, -5.0f, level >= 5 ? 2 : 1);
        // The whiteboard with the delivery plan.
        m.Box({-4.0f, 1.75f, -0.08f}, {2.4f, 1.1f, 0.06f}, Rgb(250, 250, 250));
        for (int line = 0; line < 4; ++line)
            m.Box({-4.3f + line * 0.2f, 2.05f - line * 0.2f, -0.12f}, {1.2f - line * 0.15f, 0.06f, 0.02f},
                  line % 2 ? Rgb(230, 80, 70) : Rgb(60, 110, 200));
    }
    if (level >= 3) {
        Cabinet(m, -0.5f, -1.0f, Rgb(170, 176, 186));
        Cabinet(m, -1.15f, -0.5f, Rgb(170, 176, 186));
        // A map of the mountain roads on the side wall.
        m.Box({-7.77f, 2.4f, -3.5f}, {0.05f, 1.4f, 2.0f}, Rgb(236, 224, 180));
        m.Box({-7.74f, 2.4f, -3.5f}, {0.03f, 0.9f, 0.12f}, Rgb(200, 70, 60));
    }
    if (level >= 4) {
        Desk(m, -5.2f, -2.0f, level >= 5 ? 2 : 1);
        Desk(m, -2.6f, -2.0f, 1);
        // The water cooler.
        Stand(m, -7.3f, -1.0f, {0.45f, 1.0f, 0.45f}, Rgb(240, 240, 240));
        m.Prism({-7.3f, F + 1.0f, -1.0f}, 8, 0.18f, 0.16f, 0.45f, Rgb(120, 190, 240));
        for (float x : {-5.5f, -2.5f})
            m.Box({x, kCeiling - 0.05f, -3.5f}, {1.4f, 0.08f, 0.3f}, Rgb(255, 250, 220));
    }
    if (level >= 5) {
        // The big screen with the orders chart.
        m.Box({-1.4f, 2.6f, -0.1f}, {1.9f, 1.1f, 0.08f}, kScreenFrame);
        m.Box({-1.4f, 2.6f, -0.15f}, {1.75f, 0.95f, 0.02f}, Rgb(30, 60, 90));
        for (int bar = 0; bar < 5; ++bar) {
            float h = 0.2f + bar * 0.14f;
            m.Box({-2.0f + bar * 0.3f, 2.2f + h / 2, -0.17f}, {0.18f, h, 0.02f}, Rgb(120, 230, 120));
        }
        Plant(m, -0.6f, -7.3f, 1.2f);
    }
    if (level >= 6) {
        // The boss's corner: a wide desk, a sofa and the trophy shelf.
        Desk(m, -4.0f, -6.6f, 2, 2.4f, Rgb(120, 70, 50));
        Stand(m, -7.2f, -4.6f, {0.9f, 0.45f, 2.2f}, Rgb(200, 90, 60));
        Stand(m, -7.55f, -4.6f, {0.25f, 0.9f, 2.2f}, Rgb(180, 80, 55));
        m.Box({-6.8f, 3.0f, -0.15f}, {1.8f, 0.08f, 0.3f}, kDeskDark);
        for (int cup = 0; cup < 3; ++cup)
            m.Prism({-7.4f + cup * 0.6f, 3.04f, -0.2f}, 6, 0.08f, 0.16f, 0.35f, Rgb(250, 200, 60));
        Plant(m, -0.6f, -4.0f, 1.3f);
    }
}

// ---- tofu production -------------------------------------------------------------------------------------
const Color kSteel = Rgb(176, 186, 196);
const Color kSteelDark = Rgb(120, 130, 142);
const Color kTofu = Rgb(252, 248, 232);
const Color kSoy = Rgb(214, 180, 100);

void TofuBlocks(LowPolyMesh& m, float x, float y, float z, int count, float spacing = 0.32f) {
    for (int i = 0; i < count; ++i)
        m.Box({x + (i - (count - 1) * 0.5f) * spacing, y + 0.09f, z}, {0.24f, 0.18f, 0.24f},
              Shade(kTofu, 0.95f), kTofu);
}

// A hand press on its table: a frame, a screw and a wheel on top, a tray of tofu.
void Press(LowPolyMesh& m, float x, float z) {
    Stand(m, x, z, {1.3f, 0.85f, 0.9f}, Rgb(170, 120, 80));
    for (float side : {-0.45f, 0.45f})
        Stand(m, x + side, z, {0.1f, 1.1f, 0.1f}, kSteelDark, 0.85f);
    Stand(m, x, z, {1.0f, 0.12f, 0.2f}, kSteelDark, 1.95f);
    Stand(m, x, z, {0.08f, 0.8f, 0.08f}, kSteel, 1.15f);
    Stand(m, x, z, {0.7f, 0.2f, 0.6f}, Rgb(220, 210, 190), 0.9f);
    m.Box({x, F + 2.15f, z}, {0.6f, 0.05f, 0.05f}, Rgb(200, 60, 50));
    TofuBlocks(m, x - 0.3f, F + 0.85f, z - 0.3f, 2);
}

void SoySacks(LowPolyMesh& m, float x, float z, int count) {
    for (int i = 0; i < count; ++i)
        m.Lump({x + (i % 3) * 0.55f, F + 0.3f + (i / 3) * 0.45f, z + (i % 2) * 0.3f}, 0.35f, 0.2f, 0.75f,
               static_cast<uint32_t>(i + 3), kSoy, Shade(kSoy, 0.85f));
}

void TofuLook(LowPolyMesh& m, int level) {
    // Tiles that reach further up the walls in the better kitchens.
    const float tiles = 0.6f + level * 0.2f;
    m.Box({-4, F + tiles / 2, -0.08f}, {8, tiles, 0.04f}, Rgb(200, 226, 236));
    Press(m, -5.6f, -5.0f);
    SoySacks(m, -7.4f, -2.0f, level >= 3 ? 6 : 3);
    // The work table where the first blocks are cut and wrapped.
    Stand(m, -1.8f, -4.4f, {1.4f, 0.9f, 0.8f}, kSteel);
    TofuBlocks(m, -1.8f, F + 0.92f, -4.4f, 2, 0.5f);
    // The sink on the back wall and the tubs where the beans soak overnight.
    Stand(m, -4.2f, -0.6f, {1.8f, 0.9f, 0.8f}, kSteel);
    m.Box({-4.2f, F + 0.91f, -0.6f}, {1.4f, 0.04f, 0.5f}, kSteelDark);
    Stand(m, -4.2f, -0.3f, {0.08f, 0.5f, 0.08f}, kSteelDark, 0.9f);
    for (int tub = 0; tub < (level >= 2 ? 3 : 2); ++tub) {
        const float x = -4.6f + tub * 0.9f;
        m.Prism({x, F, -3.2f}, 10, 0.38f, 0.42f, 0.6f, Rgb(240, 244, 246));
        m.Prism({x, F + 0.6f, -3.2f}, 10, 0.36f, 0.36f, 0.02f, kSoy);
    }
    if (level >= 2) {
        Press(m, -3.6f, -5.0f);
        // A rack of tofu trays.
        Stand(m, -7.5f, -5.5f, {0.6f, 1.8f, 1.4f}, kSteelDark);
        for (int shelf = 0; shelf < 3; ++shelf)
            TofuBlocks(m, -7.5f, F + 0.4f + shelf * 0.55f, -5.9f, 1);
    }
    if (level >= 3) {
        // The steam cooker for the soy milk, with its chimney through the ceiling.
        m.Prism({-1.6f, F, -1.6f}, 10, 0.85f, 0.85f, 1.6f, kSteel);
        m.Prism({-1.6f, F + 1.6f, -1.6f}, 10, 0.85f, 0.3f, 0.4f, kSteelDark);
        m.Prism({-1.6f, F + 2.0f, -1.6f}, 6, 0.14f, 0.14f, kCeiling - F - 2.0f, kSteelDark);
        m.Box({-1.6f, F + 0.5f, -2.47f}, {0.5f, 0.3f, 0.05f}, Rgb(240, 90, 60));
    }
    if (level >= 4) {
        // The press line: a conveyor across the room carrying fresh blocks.
        Stand(m, -3.8f, -2.6f, {5.0f, 0.7f, 0.7f}, kSteelDark);
        m.Box({-3.8f, F + 0.74f, -2.6f}, {5.0f, 0.06f, 0.6f}, Rgb(60, 60, 66));
        TofuBlocks(m, -3.8f, F + 0.77f, -2.6f, 9, 0.5f);
    }
    if (level >= 5) {
        // Cooling tanks along the back wall and a cutting table.
        for (int tank = 0; tank < 3; ++tank) {
            m.Prism({-6.8f + tank * 1.25f, F, -0.8f}, 10, 0.5f, 0.5f, 2.6f, Rgb(200, 214, 226));
            m.Box({-6.8f + tank * 1.25f, F + 1.4f, -1.32f}, {0.3f, 0.3f, 0.04f}, Rgb(80, 200, 240));
        }
        Stand(m, -1.2f, -5.8f, {1.6f, 0.9f, 1.0f}, kSteel);
        TofuBlocks(m, -1.2f, F + 0.9f, -5.8f, 4);
    }
    if (level >= 6) {
        // The automatic line: a big machine with its control board, and pipes under the ceiling.
        Stand(m, -3.0f, -7.0f, {2.6f, 2.2f, 1.0f}, Rgb(70, 150, 220));
        m.Box({-3.0f, F + 1.5f, -7.52f}, {1.2f, 0.6f, 0.04f}, Rgb(30, 40, 50));
        for (int lamp = 0; lamp < 4; ++lamp)
            m.Box({-3.4f + lamp * 0.26f, F + 1.5f, -7.55f}, {0.12f, 0.12f, 0.02f},
                  lamp % 2 ? Rgb(90, 240, 110) : Rgb(255, 200, 60));
        for (float z : {-1.0f, -3.0f, -5.0f})
            m.Box({-4.0f, kCeiling - 0.3f, z}, {7.8f, 0.16f, 0.16f}, kSteel);
        TofuBlocks(m, -6.0f, F, -7.2f, 4);
    }
}

// ---- storage ---------------------------------------------------------------------------------------------
const Color kShelf = Rgb(90, 110, 140);
const Color kBox = Rgb(210, 160, 100);

// A shelf unit along z, `filled` of its twelve places holding a box.
void Shelf(LowPolyMesh& m, float x, float z, int filled, float depth = 0.8f) {
    for (float dz : {-1.45f, 1.45f})
        for (float dx : {-depth / 2 + 0.05f, depth / 2 - 0.05f})
            Stand(m, x + dx, z + dz, {0.08f, 3.0f, 0.08f}, kShelf);
    for (int board = 0; board < 4; ++board) {
        const float y = F + 0.15f + board * 0.9f;
        m.Box({x, y, z}, {depth, 0.06f, 3.0f}, Shade(kShelf, 1.2f));
        if (board == 3) break;
        for (int slot = 0; slot < 4; ++slot) {
            if (board * 4 + slot >= filled) break;
            const Color box = slot % 2 ? kBox : Shade(kBox, 0.9f);
            m.Box({x, y + 0.33f, z - 1.05f + slot * 0.7f}, {depth - 0.15f, 0.6f, 0.6f}, box,
                  Shade(box, 1.1f));
            m.Box({x - depth / 2 + 0.07f, y + 0.4f, z - 1.05f + slot * 0.7f}, {0.02f, 0.14f, 0.3f},
                  Rgb(250, 250, 250));
        }
    }
}

void Pallet(LowPolyMesh& m, float x, float z, int layers) {
    Stand(m, x, z, {1.2f, 0.15f, 1.0f}, Rgb(170, 130, 80));
    for (int layer = 0; layer < layers; ++layer)
        for (int i = 0; i < 4; ++i) {
            const Color box = (layer + i) % 2 ? kBox : Shade(kBox, 0.88f);
            Stand(m, x - 0.28f + (i % 2) * 0.56f, z - 0.23f + (i / 2) * 0.46f, {0.52f, 0.45f, 0.42f}, box,
                  0.15f + layer * 0.45f);
        }
}

void StorageLook(LowPolyMesh& m, int level) {
    // How full the shelves are: a few boxes at first, packed at the top level.
    const int filled[] = {0, 5, 8, 10, 12, 12, 12};
    // The first shelf stands along the back wall, facing the front.
    m.frame.position = {-4.4f, 0, -0.75f};
    m.frame.rotation = Quat::Euler(0, 90, 0);
    Shelf(m, 0, 0, filled[level]);
    m.frame = {};
    // Boxes waiting on the floor to be put away.
    for (int box = 0; box < 3; ++box)
        Stand(m, -6.4f + (box % 2) * 0.65f, -5.6f + (box / 2) * 0.1f, {0.6f, 0.5f, 0.6f}, Shade(kBox, 0.92f),
              (box / 2) * 0.5f);
    if (level >= 2) Shelf(m, -7.3f, -3.6f, filled[level] - 2);
    if (level >= 3) {
        // The cold room's door in the back wall.
        m.Box({-1.8f, F + 1.2f, -0.08f}, {1.8f, 2.4f, 0.08f}, Rgb(220, 232, 240));
        m.Box({-1.2f, F + 1.2f, -0.14f}, {0.08f, 0.5f, 0.06f}, kSteelDark);
        m.Box({-1.8f, F + 2.6f, -0.12f}, {0.6f, 0.2f, 0.04f}, Rgb(80, 180, 240));
        Shelf(m, -2.4f, -4.4f, filled[level] - 4);
    }
    if (level >= 4) {
        Pallet(m, -1.0f, -6.4f, 2);
        Pallet(m, -5.8f, -6.6f, 1);
    }
    if (level >= 5) {
        // The forklift.
        Stand(m, -3.6f, -6.8f, {1.0f, 0.8f, 1.6f}, Rgb(250, 190, 40));
        Stand(m, -3.6f, -6.5f, {0.9f, 0.08f, 0.9f}, Rgb(60, 60, 60), 1.6f);
        for (float side : {-0.4f, 0.4f})
            Stand(m, -3.6f + side, -6.5f, {0.07f, 0.8f, 0.07f}, Rgb(60, 60, 60), 0.8f);
        m.Box({-3.6f, F + 0.2f, -7.7f}, {0.8f, 1.8f, 0.1f}, Rgb(70, 70, 76));
        Pallet(m, -1.0f, -6.4f, 3);
    }
    if (level >= 6) {
        Pallet(m, -5.8f, -6.6f, 3);
        Pallet(m, -1.0f, -4.6f, 3);
        for (float x : {-6.0f, -2.0f})
            m.Box({x, kCeiling - 0.05f, -3.5f}, {1.6f, 0.08f, 0.3f}, Rgb(230, 245, 255));
    }
}

// ---- garage ----------------------------------------------------------------------------------------------
// The display car stands at about (-5.25, -6.2) in this frame, nose to the front.
const Color kTool = Rgb(70, 74, 82);
const Color kRed = Rgb(214, 60, 50);

void Tyre(LowPolyMesh& m, float x, float y, float z) {
    m.Prism({x, y, z}, 10, 0.34f, 0.34f, 0.24f, Rgb(40, 40, 44));
    m.Prism({x, y + 0.241f, z}, 10, 0.18f, 0.18f, 0.001f, Rgb(170, 170, 176));
}

void GarageLook(LowPolyMesh& m, int level) {
    // Floor markings of the bay.
    m.Box({-5.25f, F + 0.01f, -5.6f}, {3.0f, 0.02f, 0.1f}, Rgb(250, 210, 60));
    // The tool board on the side wall.
    m.Box({-7.76f, 2.0f, -3.0f}, {0.04f, 1.2f, 2.0f + level * 0.3f}, Rgb(150, 110, 80));
    for (int tool = 0; tool < 2 + level * 2; ++tool)
        m.Box({-7.72f, 1.7f + (tool % 2) * 0.55f, -3.8f - 0.15f * level + tool * 0.32f},
              {0.04f, 0.35f, 0.07f}, kTool);
    Stand(m, -7.5f, -6.8f, {0.3f, 0.4f, 0.3f}, Rgb(40, 120, 200)); // the oil can
    if (level == 1) {
        // A small tool cart and the spare tyres, before the real cabinet comes.
        Stand(m, -1.0f, -0.8f, {0.9f, 0.8f, 0.5f}, kRed);
        m.Box({-1.0f, F + 0.5f, -1.06f}, {0.75f, 0.03f, 0.02f}, Rgb(240, 240, 240));
        for (int tyre = 0; tyre < 2; ++tyre)
            Tyre(m, -0.7f, F + tyre * 0.25f, -3.0f);
    }
    if (level >= 2) {
        // The red tool cabinet and a stack of tyres.
        Stand(m, -1.0f, -0.8f, {1.4f, 1.1f, 0.7f}, kRed);
        for (int drawer = 0; drawer < 4; ++drawer)
            m.Box({-1.0f, F + 0.2f + drawer * 0.25f, -1.16f}, {1.2f, 0.03f, 0.02f}, Rgb(240, 240, 240));
        for (int tyre = 0; tyre < (level >= 4 ? 4 : 3); ++tyre)
            Tyre(m, -0.7f, F + tyre * 0.25f, -3.0f);
    }
    if (level >= 3) {
        // The two-post lift beside the car.
        for (float x : {-7.0f, -3.5f}) {
            Stand(m, x, -5.6f, {0.3f, 3.4f, 0.3f}, Rgb(40, 100, 180));
            Stand(m, x, -5.6f, {0.5f, 0.1f, 0.6f}, Rgb(50, 50, 54));
        }
        m.Box({-5.25f, F + 3.45f, -5.6f}, {3.8f, 0.15f, 0.3f}, Rgb(40, 100, 180));
    }
    if (level >= 4) {
        // The workbench with its vice and the compressor.
        Stand(m, -4.0f, -0.6f, {2.4f, 0.9f, 0.8f}, Rgb(120, 120, 130));
        m.Box({-4.0f, F + 0.93f, -0.6f}, {2.5f, 0.06f, 0.9f}, Rgb(160, 120, 80));
        Stand(m, -4.6f, -0.7f, {0.25f, 0.25f, 0.3f}, kTool, 0.96f);
        m.Prism({-6.5f, F, -0.8f}, 8, 0.35f, 0.35f, 0.9f, kRed);
    }
    if (level >= 5) {
        // The tuning corner: a tyre rack, the neon strip and the flag.
        for (int tyre = 0; tyre < 4; ++tyre)
            Tyre(m, -1.8f, F + 1.4f + (tyre % 2) * 0.1f, -4.0f - tyre * 0.7f);
        Stand(m, -1.8f, -5.0f, {0.6f, 1.4f, 2.6f}, Rgb(60, 60, 66));
        m.Box({-2.6f, 2.5f, -0.1f}, {4.0f, 0.08f, 0.04f}, Rgb(255, 60, 200));
        for (int square = 0; square < 8; ++square)
            m.Box({-2.4f + (square % 4) * 0.3f, 1.7f + (square / 4) * 0.3f, -0.1f}, {0.3f, 0.3f, 0.02f},
                  (square + square / 4) % 2 ? Rgb(20, 20, 20) : Rgb(250, 250, 250));
    }
    if (level >= 6) {
        // The car stands on a scissor lift; an upper floor runs along the back.
        Stand(m, -5.25f, -6.0f, {2.4f, 0.08f, 4.6f}, Rgb(60, 60, 66), 0.42f);
        for (float z : {-7.6f, -4.4f})
            m.Box({-5.25f, F + 0.21f, z}, {2.0f, 0.42f, 0.08f}, Rgb(230, 180, 40));
        m.Box({-4.0f, 2.4f, -1.1f}, {8.0f, 0.15f, 2.2f}, Rgb(130, 134, 142));
        m.Box({-4.0f, 2.95f, -2.2f}, {8.0f, 0.06f, 0.06f}, Rgb(250, 200, 40));
        for (float x : {-7.6f, -0.4f})
            m.Box({x, F + 1.0f, -2.1f}, {0.12f, 2.1f, 0.12f}, Rgb(130, 134, 142));
        for (float x : {-6.0f, -2.5f})
            m.Box({x, kCeiling - 0.05f, -4.5f}, {1.6f, 0.08f, 0.3f}, Rgb(255, 250, 220));
    }
}

struct ShellColors {
    Color wall, floor, trim;
};

ShellColors ColorsOf(Room room) {
    switch (room) {
    case Room::Tofu:
        return {Rgb(232, 242, 244), Rgb(140, 172, 184), Rgb(90, 150, 180)};
    case Room::Storage:
        return {Rgb(226, 220, 206), Rgb(150, 150, 150), Rgb(120, 100, 80)};
    case Room::Garage:
        return {Rgb(206, 212, 220), Rgb(120, 124, 130), Rgb(230, 180, 40)};
    case Room::Office:
    default:
        return {Rgb(250, 236, 210), Rgb(200, 150, 100), Rgb(230, 110, 60)};
    }
}
} // namespace

std::shared_ptr<Mesh> Shell(Room room) {
    const ShellColors c = ColorsOf(room);
    LowPolyMesh m;
    // The floor slab, with a strip of the room's colour along its open front.
    m.Box({-4, F / 2, -4}, {8, F, 8}, Shade(c.floor, 0.7f), c.floor);
    m.Box({-4, F / 2 + 0.02f, -7.95f}, {8, F + 0.04f, 0.12f}, c.trim);
    // The back wall and the inner side wall (shared with the next room), and the outer side wall with a
    // window.
    m.Box({-4, (F + kCeiling) / 2, -0.03f}, {8, kCeiling - F, 0.06f}, c.wall);
    m.Box({-0.03f, (F + kCeiling) / 2, -4}, {0.06f, kCeiling - F, 8}, Shade(c.wall, 0.92f));
    const Color outer = Rgb(240, 228, 206);
    m.Box({-7.9f, (F + 1.2f) / 2, -4}, {0.2f, 1.2f - F, 8}, outer);
    m.Box({-7.9f, (2.9f + kCeiling) / 2, -4}, {0.2f, kCeiling - 2.9f, 8}, outer);
    m.Box({-7.9f, 2.05f, -7.2f}, {0.2f, 1.7f, 1.6f}, outer);
    m.Box({-7.9f, 2.05f, -0.8f}, {0.2f, 1.7f, 1.6f}, outer);
    m.Box({-7.9f, 2.05f, -4}, {0.06f, 1.7f, 4.8f}, Rgb(170, 215, 240));
    m.Box({-7.9f, 2.05f, -4}, {0.12f, 1.7f, 0.1f}, Rgb(250, 250, 250));
    // A skirting line and the front pillar in the room's trim colour.
    m.Box({-4, F + 0.08f, -0.08f}, {8, 0.16f, 0.04f}, c.trim);
    m.Box({-7.85f, (F + kCeiling) / 2, -7.85f}, {0.3f, kCeiling - F, 0.3f}, c.trim);
    return m.Build("OfficeRoomShell");
}

std::shared_ptr<Mesh> Look(Room room, int level) {
    LowPolyMesh m;
    switch (room) {
    case Room::Office:
        OfficeLook(m, level);
        break;
    case Room::Tofu:
        TofuLook(m, level);
        break;
    case Room::Storage:
        StorageLook(m, level);
        break;
    case Room::Garage:
        GarageLook(m, level);
        break;
    }
    return m.Build("OfficeRoomLook");
}

std::shared_ptr<Mesh> Roof() {
    LowPolyMesh m;
    const Color roof = Rgb(70, 84, 110);
    m.Box({0, kCeiling + 0.2f, 0}, {16.6f, 0.4f, 16.6f}, Shade(roof, 0.9f), roof);
    // The orange parapet round a slate roof, with the air conditioning and a water tank on it.
    for (float side : {-1.0f, 1.0f}) {
        m.Box({0, kCeiling + 0.65f, side * 8.05f}, {16.5f, 0.5f, 0.4f}, Rgb(230, 110, 60));
        m.Box({side * 8.05f, kCeiling + 0.65f, 0}, {0.4f, 0.5f, 16.5f}, Rgb(230, 110, 60));
    }
    m.Box({0, kCeiling + 0.45f, 0}, {15.8f, 0.1f, 15.8f}, Rgb(110, 122, 146));
    for (glm::vec2 at : {glm::vec2(-5.0f, 4.5f), glm::vec2(-3.4f, 4.5f)}) {
        m.Box({at.x, kCeiling + 0.95f, at.y}, {1.2f, 0.9f, 1.0f}, Rgb(200, 206, 214));
        m.Prism({at.x, kCeiling + 1.41f, at.y}, 8, 0.35f, 0.35f, 0.04f, Rgb(70, 76, 86));
    }
    m.Prism({5.0f, kCeiling + 0.5f, 5.0f}, 10, 1.0f, 1.0f, 1.6f, Rgb(150, 110, 80));
    m.Prism({5.0f, kCeiling + 2.1f, 5.0f}, 10, 1.05f, 0.0f, 0.5f, Rgb(120, 86, 60));
    // The sign on the roof: a board on two posts with a tofu block painted on it.
    for (float x : {-2.5f, 2.5f})
        m.Box({x, kCeiling + 1.2f, 0}, {0.2f, 1.4f, 0.2f}, Rgb(60, 60, 66));
    m.Box({0, kCeiling + 2.1f, 0}, {7.0f, 1.6f, 0.25f}, Rgb(255, 248, 230));
    m.Box({0, kCeiling + 2.1f, -0.14f}, {6.6f, 1.3f, 0.04f}, Rgb(230, 110, 60));
    m.Box({-2.3f, kCeiling + 2.1f, -0.18f}, {1.0f, 0.8f, 0.04f}, Rgb(255, 250, 236));
    for (int i = 0; i < 3; ++i)
        m.Box({-0.8f + i * 1.2f, kCeiling + 2.1f, -0.18f}, {0.9f, 0.3f, 0.04f}, Rgb(255, 250, 236));
    return m.Build("OfficeRoof");
}

std::shared_ptr<Mesh> Grounds() {
    LowPolyMesh m;
    m.Box({0, -0.05f, 0}, {160, 0.1f, 160}, Rgb(120, 184, 84));
    // A stone-paved yard round the building, dark enough to read as ground rather than as a strip of paper.
    m.Box({0, 0.01f, 0}, {20, 0.02f, 20}, Rgb(128, 136, 120));
    m.Box({0, 0.03f, 0}, {17.4f, 0.02f, 17.4f}, Rgb(112, 112, 108));
    return m.Build("OfficeGrounds");
}

std::shared_ptr<Mesh> Scaffold() {
    LowPolyMesh m;
    const Color pole = Rgb(200, 204, 210);
    const Color plank = Rgb(210, 160, 90);
    const Color net = Rgb(250, 150, 40);
    const float half = 8.9f;
    for (int i = -4; i <= 4; ++i) {
        const float t = static_cast<float>(i) * half / 4;
        for (glm::vec2 p : {glm::vec2(t, -half), glm::vec2(t, half), glm::vec2(-half, t), glm::vec2(half, t)})
            m.Box({p.x, 3.2f, p.y}, {0.12f, 6.4f, 0.12f}, pole);
    }
    for (float y : {2.2f, 4.4f}) {
        for (float side : {-1.0f, 1.0f}) {
            m.Box({0, y, side * half}, {2 * half + 0.6f, 0.1f, 0.7f}, plank);
            m.Box({side * half, y, 0}, {0.7f, 0.1f, 2 * half + 0.6f}, plank);
            m.Box({0, y + 1.0f, side * (half + 0.3f)}, {2 * half + 0.6f, 0.08f, 0.08f}, pole);
            m.Box({side * (half + 0.3f), y + 1.0f, 0}, {0.08f, 0.08f, 2 * half + 0.6f}, pole);
        }
    }
    // A band of safety netting along the lower boards, low enough to let the room show through.
    for (float side : {-1.0f, 1.0f}) {
        m.Box({0, 2.55f, side * (half + 0.35f)}, {2 * half, 0.5f, 0.03f}, net);
        m.Box({side * (half + 0.35f), 2.55f, 0}, {0.03f, 0.5f, 2 * half}, net);
    }
    return m.Build("OfficeScaffold");
}

std::shared_ptr<Mesh> Crane() {
    LowPolyMesh m;
    const Color yellow = Rgb(250, 196, 40);
    m.Box({0, 4.5f, 0}, {0.6f, 9.0f, 0.6f}, yellow);
    m.Box({3.0f, 9.2f, 0}, {9.0f, 0.4f, 0.5f}, yellow);
    m.Box({-2.4f, 9.0f, 0}, {1.2f, 0.8f, 0.9f}, Rgb(80, 80, 86));
    m.Box({6.0f, 7.4f, 0}, {0.05f, 3.2f, 0.05f}, Rgb(60, 60, 60));
    m.Box({6.0f, 5.7f, 0}, {0.6f, 0.3f, 0.6f}, Rgb(214, 60, 50));
    return m.Build("OfficeCrane");
}

} // namespace OfficeRoomModels
