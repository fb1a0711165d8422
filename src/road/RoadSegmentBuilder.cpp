/*
 * Turns a total bend and a step count into the vertices, indices and lane points of one stretch of
 * road. The constructor sizes the arrays and takes cross-section 0 from the generator. Step must
 * then run for s = 1 up to the length in order, because each step starts from the edges the one
 * before it wrote. It lays both verges through LayVerge and hands its new edges back to the
 * generator. The mesh makers pass on the whole arrays, so they belong after the last step.
 */
#include "road/RoadSegmentBuilder.h"

#include <numeric>

#include <glm/geometric.hpp>

#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
#include "platform/render/Mesh.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"

namespace {

// Verge points reach down to just above the ground's flattened height, below the road surface.
constexpr float kVergeOuterHeight = 0.05f;

glm::vec3 AtHeight(glm::vec3 point, float y) {
    point.y = y;
    return point;
}

} // namespace

RoadSegmentBuilder::RoadSegmentBuilder(RoadGenerator& road, float angle, int length)
    : road_(road), angle_(angle), length_(length) {
    // Step writes by index and never grows these arrays. A length of 10 gives 22 road vertices, 60
    // indices and 180 vertices for each verge.
    const auto steps = static_cast<size_t>(length);
    roadVertices_.assign(2 * steps + 2, glm::vec3(0.0f));
    roadTriangles_.assign(6 * steps, 0);
    roadNormals_.assign(2 * steps + 2, Vec::up);
    vergeLeft_.assign(18 * steps, glm::vec3(0.0f));
    vergeRight_.assign(18 * steps, glm::vec3(0.0f));
    middlePoints_.assign(steps + 1, glm::vec3(0.0f));
    middleVertices_.assign(steps, glm::vec3(0.0f));
    firstPoints_.assign(steps, glm::vec3(0.0f));
    secondPoints_.assign(steps, glm::vec3(0.0f));

    // Cross-section 0 is the last one of the previous segment, so the surfaces join without a seam.
    roadVertices_[0] = {road.roadLastVerticeLeft[0], road.roadYPosition, road.roadLastVerticeLeft[1]};
    roadVertices_[1] = {road.roadLastVerticeRight[0], road.roadYPosition, road.roadLastVerticeRight[1]};
}

// The record's arrays must already hold length entries, as Initial leaves them, since they are
// written by index too. With s = 0 the unsigned i would wrap to a huge index.
void RoadSegmentBuilder::Step(int s, RoadSegmentScript& record) {
    const auto i = static_cast<size_t>(s - 1);
    const float y = road_.roadYPosition;
    const float halfWidth = RoadGenerator::segmentWidth / 2;

    const glm::vec3 start = AtHeight((roadVertices_[2 * i] + roadVertices_[2 * i + 1]) * 0.5f, y);
    middlePoints_[i] = start;

    const float turn = angle_ / static_cast<float>(length_);
    // A bend of 30 degrees over 10 steps adds 3 degrees per step. The sum goes into record.angles,
    // while the direction below is derived from the last edges, so both have to use the same turn.
    road_.roadSegmentCurrentAngle += turn;

    // The half cross-section to the right, turned by this step's share of the bend, gives the new heading.
    const glm::vec3 toRight = roadVertices_[2 * i + 1] - start;
    // Right crossed with up gives forward: (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Swapping the
    // operands would run the road backwards.
    const glm::vec3 dir = Vec::Normalized(glm::cross(Quat::AngleAxis(turn, Vec::up) * toRight, Vec::up));
    const glm::vec3 end = start + road_.segmentLength * dir;
    // Earlier steps can leave this entry alone, because the next step fills it with its own start.
    if (s == length_) middlePoints_[i + 1] = end;

    const glm::vec3 left = Vec::Normalized(glm::cross(end - start, Vec::up));
    const glm::vec3 right = Vec::Normalized(glm::cross(start - end, Vec::up));
    const glm::vec3 leftEdge = AtHeight(end + left * halfWidth, y);
    const glm::vec3 rightEdge = AtHeight(end + right * halfWidth, y);
    roadVertices_[2 * i + 2] = leftEdge;
    roadVertices_[2 * i + 3] = rightEdge;
    middleVertices_[i] = start;

    // Lanes run from the step's start point toward the new edge: a quarter and three quarters of the way on
    // the two lanes of each half of a four-way road, half of the way elsewhere.
    if (road_.roadType == RoadType::FourWay) {
        // The edge lies one step ahead, so the factor also moves the point along the road: the
        // outer point sits three quarters of a step on, the inner one a quarter.
        record.forwardLanes1[i] = start + 0.75f * (rightEdge - start);
        record.forwardLanes2[i] = start + 0.25f * (rightEdge - start);
        record.backwardLanes1[i] = start + 0.75f * (leftEdge - start);
        record.backwardLanes2[i] = start + 0.25f * (leftEdge - start);
    } else {
        record.forwardLanes1[i] = start + 0.5f * (rightEdge - start);
        record.backwardLanes1[i] = start + 0.5f * (leftEdge - start);
    }
    record.angles[i] = road_.roadSegmentCurrentAngle;
    record.centerLane[i] = start;

    LayVerge(s, leftEdge, end, left, true);
    LayVerge(s, rightEdge, end, right, false);

    // Only x and z are carried over; the next builder takes the height from roadYPosition.
    road_.roadLastVerticeLeft = {leftEdge.x, leftEdge.z};
    road_.roadLastVerticeRight = {rightEdge.x, rightEdge.z};

    const auto k = static_cast<uint32_t>(2 * s);
    // For s = 1, k is 2 and the triangles are 0, 2, 1 and 2, 3, 1, where 0 and 1 are the old edges
    // and 2 and 3 the new ones.
    uint32_t* t = &roadTriangles_[6 * i];
    t[0] = k - 2, t[1] = k, t[2] = k - 1;
    t[3] = k, t[4] = k + 1, t[5] = k - 1;

    firstPoints_[i] = AtHeight(leftEdge, 0);
    secondPoints_[i] = AtHeight(rightEdge, 0);
}

void RoadSegmentBuilder::LayVerge(int s, const glm::vec3& edge, const glm::vec3& end,
                                  const glm::vec3& outward, bool left) {
    const float f = road_.roadsideOffsetRandomFactor;
    const float h = road_.roadsideHeightRandomFactor;
    const float r1 = Random::Range(f / 5, f);
    const float r2 = Random::Range(f / 5, f);
    // The upper limit uses r2, so r2 has to be drawn first. With f = 1, r1 and r2 lie between 0.2
    // and 1, and r3 can reach 2.
    const float r3 = Random::Range(f / 5, r2 + f);
    const float h1 = Random::Range(h / 5, h);
    const float h2 = Random::Range(h / 2, h);

    const float w = RoadGenerator::segmentWidth;
    const float v = RoadGenerator::roadsideWidth;
    const float y = road_.roadYPosition;
    const std::array<glm::vec3, 4> p{
        AtHeight(edge, y),
        AtHeight(end + outward * (w / 2 + v / 3 + r1), y + h1),
        AtHeight(end + outward * (w / 2 + 2 * v / 3 + r2), y + h2),
        AtHeight(end + outward * (w / 2 + v + r3), kVergeOuterHeight),
    };
    // A reference to the side's previous profile in the generator, which outlives this builder and
    // so joins the verges of neighbouring segments.
    std::array<glm::vec3, 4>& q = left ? road_.roadsideLastVerticecLeft : road_.roadsideLastVerticecRight;

    // Six triangles per step from the road edge outward, wound the same way as the road seen from above.
    glm::vec3* out = &(left ? vergeLeft_ : vergeRight_)[18 * static_cast<size_t>(s - 1)];
    // The right side mirrors the left, so reusing the left order there would turn its faces
    // downward.
    const std::array<glm::vec3, 18> triangles =
        left ? std::array<glm::vec3, 18>{q[1], p[0], q[0], q[1], p[1], p[0], q[2], p[1], q[1],
                                         q[2], p[2], p[1], q[3], p[2], q[2], q[3], p[3], p[2]}
             : std::array<glm::vec3, 18>{q[2], p[3], q[3], q[2], p[2], p[3], q[1], p[2], q[2],
                                         q[1], p[1], p[2], q[0], p[1], q[1], q[0], p[0], p[1]};
    std::copy(triangles.begin(), triangles.end(), out);
    // This must come after the triangles are built, as they still read the old profile.
    q = p;
}

std::shared_ptr<Mesh> RoadSegmentBuilder::MakeRoadMesh() {
    auto mesh = std::make_shared<Mesh>("RoadSegment");
    mesh->SetVertices(roadVertices_);
    mesh->SetTriangles(roadTriangles_);
    mesh->SetNormals(roadNormals_);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> RoadSegmentBuilder::MakeVergeMesh(int side) {
    auto mesh = std::make_shared<Mesh>("Roadside");
    const std::vector<glm::vec3>& vertices = vergeVertices(side);
    std::vector<uint32_t> triangles(vertices.size());
    // No vertex is shared between triangles, so the indices simply count 0, 1, 2 and so on.
    std::iota(triangles.begin(), triangles.end(), 0u);
    mesh->SetVertices(vertices);
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    // Needs both vertices and triangles in place; unshared vertices let each face keep its own
    // normal.
    mesh->RecalculateNormals();
    return mesh;
}
