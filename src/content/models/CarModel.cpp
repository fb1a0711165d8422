/*
 * Turns a car's measurements into low-poly meshes. The body starts as a lofted hull of six
 * cross-sections from nose to tail; a cabin or an open cockpit goes on top, then the optional
 * add-ons, then the paired parts, made on the right and mirrored. All of it gathers in one
 * builder, and the order matters because mirroring counts from a vertex index. The wheel is a
 * separate mesh, and two small methods derive the lamp and tyre positions from the same
 * measurements. Building does not change the model.
 */
#include "content/models/CarModel.h"

#include <algorithm>

#include "content/models/LowPolyBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace {

const Color kGlass{0.12f, 0.16f, 0.23f, 1};
const Color kInterior{0.13f, 0.12f, 0.12f, 1};
const Color kUnderside{0.07f, 0.07f, 0.08f, 1};
const Color kBumper{0.2f, 0.2f, 0.22f, 1};
const Color kHeadLamp{1.0f, 0.96f, 0.82f, 1};
const Color kTailLamp{0.82f, 0.07f, 0.07f, 1};
const Color kTyre{0.09f, 0.09f, 0.1f, 1};
const Color kRim{0.72f, 0.72f, 0.75f, 1};
const Color kSeat{0.24f, 0.19f, 0.15f, 1};

// The lower body's outline at one place along the car: a box with bevelled upper edges.
LowPolyBuilder::Section HullSection(float z, float bottom, float top, float halfWidth) {
    // The points go round from the lower left, and the loft's colour callback counts edges in the
    // same order: 0 is the underside, 1 and 5 the sides, 2 and 4 the bevels, 3 the flat top.
    // Reordering the points would colour the wrong faces.
    const float bevel = 0.08f;
    return {z,
            {{-halfWidth, bottom},
             {halfWidth, bottom},
             {halfWidth, top - bevel},
             {halfWidth - bevel, top},
             {-(halfWidth - bevel), top},
             {-halfWidth, top - bevel}}};
}

// The cabin's outline: a trapezoid from the waist line up to the roof; a height of 0 squeezes it to its
// foot (where windscreen and rear window meet the body).
LowPolyBuilder::Section CabinSection(float z, float foot, float top, float footHalf, float roofHalf) {
    // The squeezed outline still has four points, two of them doubled, so it matches its neighbour
    // point for point in the loft and edge 2 stays the top one.
    if (top <= foot) return {z, {{-footHalf, foot}, {footHalf, foot}, {footHalf, foot}, {-footHalf, foot}}};
    return {z, {{-footHalf, foot}, {footHalf, foot}, {roofHalf, top}, {-roofHalf, top}}};
}

// A slab lying on a slope from (z0, y0) to (z1, y1), across x from -halfWidth to halfWidth.
void SlopedSlab(LowPolyBuilder& b, float halfWidth, float z0, float y0, float z1, float y1, float thickness,
                const Color& color) {
    // The first four corners are the underside, sunk 0.01 into the surface so that no gap shows;
    // the last four are the top.
    b.AddBlock({{-halfWidth, y0 - 0.01f, z0},
                {halfWidth, y0 - 0.01f, z0},
                {halfWidth, y1 - 0.01f, z1},
                {-halfWidth, y1 - 0.01f, z1},
                {-halfWidth, y0 + thickness, z0},
                {halfWidth, y0 + thickness, z0},
                {halfWidth, y1 + thickness, z1},
                {-halfWidth, y1 + thickness, z1}},
               color);
}

} // namespace

std::shared_ptr<Mesh> CarModel::BuildBody() const {
    LowPolyBuilder b;
    // The body is centred on z = 0. With the default length of 4.2 the nose is at 2.1 and the tail
    // at -2.1, and a bonnet of 1.25 puts the windscreen's foot at 0.85.
    const float front = length * 0.5f, back = -length * 0.5f, half = width * 0.5f;
    const float windshieldFoot = front - hoodLength;
    // The boot's start stays behind the tail's bevel, so the body's sections keep their order.
    const float trunkStart = back + std::max(trunkLength, 0.25f);

    // Lower body, nose to tail.
    std::vector<LowPolyBuilder::Section> hull = {
        HullSection(front, clearance + 0.08f, noseHeight - 0.08f, half - 0.1f),
        HullSection(front - 0.28f, clearance, noseHeight, half),
        HullSection(windshieldFoot, clearance, beltHeight, half),
        HullSection(trunkStart, clearance, beltHeight, half),
        HullSection(back + 0.22f, clearance, tailHeight, half),
        HullSection(back, clearance + 0.08f, tailHeight - 0.08f, half - 0.1f),
    };
    const bool open = openTop;
    // Six sections make five spans, counted from the nose: 0 is the nose's taper, 1 the bonnet, 2
    // the middle under cabin or cockpit, 3 the boot, 4 the tail's taper.
    b.AddLoft(
        hull,
        [this, open](int span, int edge) {
            if (edge == 0) return kUnderside;
            if (open && edge == 3 && span == 2) return kInterior; // the open cockpit between screen and boot
            return paint;
        },
        paint, paint);

    if (!openTop) {
        // Each z is measured back from the one before. The defaults give 0.15 for the roof's front
        // edge, -0.95 for its back edge and -1.4 for the rear window's foot.
        float roofFront = windshieldFoot - windshieldRun;
        float roofBack = roofFront - roofLength;
        float rearFoot = roofBack - rearWindowRun;
        float footHalf = half - cabinInset, roofHalf = half - roofInset;
        std::vector<LowPolyBuilder::Section> cabin = {
            CabinSection(windshieldFoot, beltHeight, beltHeight, footHalf, roofHalf),
            CabinSection(roofFront, beltHeight, roofHeight, footHalf, roofHalf),
            CabinSection(roofBack, beltHeight, roofHeight, footHalf, roofHalf),
            CabinSection(rearFoot, beltHeight, beltHeight, footHalf, roofHalf),
        };
        // Windscreen, side windows and rear window are glass; the roof between them is painted.
        b.AddLoft(
            cabin, [this](int span, int edge) { return edge == 2 && span == 1 ? paint : kGlass; }, kGlass,
            kGlass);
        // The strip is sunk 0.005 into the roof and rises 0.015 above it, so the two surfaces do
        // not share a plane.
        if (stripe)
            b.AddBox({0, roofHeight + 0.005f, (roofFront + roofBack) * 0.5f},
                     {0.3f, 0.02f, roofFront - roofBack}, trim);
        if (rallyKit) {
            float barWidth = roofHalf * 2 - 0.1f;
            b.AddBox({0, roofHeight + 0.06f, roofFront - 0.1f}, {barWidth, 0.08f, 0.1f}, trim);
            for (int i = 0; i < 4; ++i) {
                // Spreads the four lamps evenly about the middle. In the Rally look barWidth is
                // 1.12, which puts them at about -0.4, -0.13, 0.13 and 0.4, inside the bar's ends
                // at 0.56.
                float x = (static_cast<float>(i) - 1.5f) * barWidth / 4.2f;
                b.AddBox({x, roofHeight + 0.06f, roofFront - 0.04f}, {0.14f, 0.1f, 0.04f}, kHeadLamp);
            }
        }
    } else {
        // A low raked windscreen, two seats with head rests and a roll hoop behind each.
        float x = half - 0.14f;
        // The pane rises 0.34 while leaning back 0.3, and is 0.05 thick along z.
        b.AddBlock({{-x, beltHeight, windshieldFoot},
                    {x, beltHeight, windshieldFoot},
                    {x, beltHeight, windshieldFoot - 0.05f},
                    {-x, beltHeight, windshieldFoot - 0.05f},
                    {-x, beltHeight + 0.34f, windshieldFoot - 0.3f},
                    {x, beltHeight + 0.34f, windshieldFoot - 0.3f},
                    {x, beltHeight + 0.34f, windshieldFoot - 0.35f},
                    {-x, beltHeight + 0.34f, windshieldFoot - 0.35f}},
                   kGlass);
        // The z of the seat backs; cushions reach forward from it and the hoops stand 0.16 behind.
        // In the Roadster look the boot starts at -1.25, so the backs are at -0.9 and the hoops at
        // -1.06.
        float seatZ = trunkStart + 0.35f;
        for (float side : {-1.0f, 1.0f}) {
            b.AddBox({side * 0.38f, beltHeight + 0.02f, seatZ + 0.25f}, {0.42f, 0.12f, 0.5f}, kSeat);
            b.AddBox({side * 0.38f, beltHeight + 0.2f, seatZ}, {0.34f, 0.34f, 0.12f}, kSeat);
            b.AddBox({side * 0.38f, beltHeight + 0.22f, seatZ - 0.16f}, {0.4f, 0.4f, 0.06f}, trim);
        }
    }

    // Bonnet and boot stripes follow the body's top.
    if (stripe) {
        // The end points repeat those of the hull's bonnet and boot spans. If the 0.28 or 0.22
        // changes there, it must change here too, or the stripe sinks in or floats.
        SlopedSlab(b, 0.15f, front - 0.28f, noseHeight, windshieldFoot, beltHeight, 0.012f, trim);
        SlopedSlab(b, 0.15f, trunkStart, beltHeight, back + 0.22f, tailHeight, 0.012f, trim);
    }
    if (hoodScoop) {
        float z0 = windshieldFoot + 0.25f, z1 = windshieldFoot + 0.75f;
        // The bonnet's change in height per metre going forward, used to seat the scoop on it. For
        // the Turbo look it is -0.22 / 1.22, about -0.18, so y0 is 0.735 and y1 is 0.645. The
        // bonnet has to be longer than 0.28, which also keeps the hull's sections in order.
        float slope = (noseHeight - beltHeight) / (hoodLength - 0.28f);
        float y0 = beltHeight + slope * 0.25f, y1 = beltHeight + slope * 0.75f;
        b.AddBlock({{-0.25f, y0 - 0.02f, z0},
                    {0.25f, y0 - 0.02f, z0},
                    {0.2f, y1 - 0.02f, z1},
                    {-0.2f, y1 - 0.02f, z1},
                    {-0.25f, y0 + 0.12f, z0},
                    {0.25f, y0 + 0.12f, z0},
                    {0.2f, y1 + 0.03f, z1},
                    {-0.2f, y1 + 0.03f, z1}},
                   trim);
    }
    if (wingHeight > 0) {
        float z = back + 0.22f;
        b.AddBox({0, tailHeight + wingHeight, z}, {width - 0.1f, 0.05f, 0.36f}, trim);
        // Each strut is as tall as wingHeight and centred halfway up, so it runs from the tail's
        // top to the wing; a plate closes each tip.
        for (float side : {-1.0f, 1.0f}) {
            b.AddBox({side * (half - 0.4f), tailHeight + wingHeight * 0.5f, z}, {0.06f, wingHeight, 0.12f},
                     trim);
            b.AddBox({side * (half - 0.05f), tailHeight + wingHeight, z}, {0.04f, 0.18f, 0.42f}, trim);
        }
    }

    // Lamps, bumpers and mirrors, built on the right side and mirrored to the left.
    size_t rightSide = b.vertexCount();
    b.AddBox({half - 0.3f, noseHeight - 0.16f, front}, {0.3f, 0.1f, 0.06f}, kHeadLamp);
    // TailLampPosition lies 0.03 behind the body. Moving the box 0.03 forward puts its rear face
    // right at that point.
    b.AddBox(TailLampPosition() + glm::vec3(0, 0, 0.03f), {0.32f, 0.12f, 0.06f}, kTailLamp);
    b.AddBox({half + 0.05f, beltHeight + 0.08f, windshieldFoot - 0.12f}, {0.12f, 0.09f, 0.1f}, paint);
    // The flaps hang 0.06 behind each tyre, from 0.07 to 0.37 above the ground.
    if (rallyKit)
        for (float z : {wheelBase * 0.5f, -wheelBase * 0.5f})
            b.AddBox({track * 0.5f, 0.22f, z - wheelRadius - 0.06f}, {wheelWidth + 0.04f, 0.3f, 0.02f}, trim);
    // Mirrors what was added since rightSide was taken. The bumpers come afterwards because they
    // already span both sides; a centred part added before this call would be doubled.
    b.MirrorX(rightSide);
    b.AddBox({0, clearance + 0.12f, front - 0.03f}, {width - 0.12f, 0.2f, 0.16f}, kBumper);
    b.AddBox({0, clearance + 0.12f, back + 0.03f}, {width - 0.12f, 0.2f, 0.16f}, kBumper);

    return b.Build(name + "Body");
}

std::shared_ptr<Mesh> CarModel::BuildWheel() const {
    LowPolyBuilder b;
    b.AddCylinderX({0, 0, 0}, wheelRadius, wheelWidth, 10, kTyre, kTyre);
    // The rim is 0.02 wider than the tyre, so it stands out 0.01 on each side and shows instead of
    // sharing the tyre's flat faces.
    b.AddCylinderX({0, 0, 0}, wheelRadius * 0.55f, wheelWidth + 0.02f, 6, kRim, kRim);
    return b.Build(name + "Wheel");
}

// BuildBody places the lamp boxes from this as well, so lamps and sprites move together when the
// measurements change.
glm::vec3 CarModel::TailLampPosition() const {
    return {width * 0.5f - 0.28f, tailHeight - 0.16f, -length * 0.5f - 0.03f};
}

glm::vec3 CarModel::RearContactPoint() const {
    // The default measurements give (0.75, 0, -1.25).
    return {track * 0.5f, 0, -wheelBase * 0.5f};
}
