#include <cmath>

#include <glm/geometric.hpp>

#include "platform/math/Vec.h"
#include "platform/render/Mesh.h"
#include "road/RoadFixture.h"
#include "road/RoadSegmentBuilder.h"
#include "road/RoadSegmentScript.h"

namespace {

class RoadSegmentBuilderTest : public RoadTest {
protected:
    // A generator at the start of a run on a road of this kind, before any segment.
    RoadGenerator& StartRoad(RoadType type, float width) {
        RoadGenerator::segmentWidth = width;
        RoadGenerator& road = MakeGenerator();
        road.roadType = type;
        road.SetFirstCrossSection();
        record = &road.gameObject().AddComponent<RoadSegmentScript>();
        return road;
    }
    // Lays a whole segment into the record.
    RoadSegmentBuilder Lay(RoadGenerator& road, float angle, int length) {
        RoadSegmentBuilder builder(road, angle, length);
        record->Initial(length, 1, 0);
        for (int s = 1; s <= length; ++s)
            builder.Step(s, *record);
        return builder;
    }
    RoadSegmentScript* record = nullptr;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RoadSegmentBuilderTest, AStraightSegmentRunsAlongTheHeadingWithSquareCrossSections) {
    RoadGenerator& road = StartRoad(RoadType::TwoWay, 10);
    RoadSegmentBuilder segment = Lay(road, 0, 15);

    // The first start point is the middle of the first cross-section (0, -50)-(10, -50), on the surface.
    ExpectNear(record->centerLane[0], {5, 0.2f, -50});
    ExpectNear(segment.middlePoints().back(), {5, 0.2f, -50 + 15 * 5});
    const std::vector<glm::vec3>& v = segment.roadVertices();
    for (int k = 0; k <= 15; ++k) {
        ExpectNear(v[2 * k], {0, 0.2f, -50 + 5.0f * k});
        ExpectNear(v[2 * k + 1], {10, 0.2f, -50 + 5.0f * k});
        if (k > 0) {
            EXPECT_EQ(record->angles[k - 1], 0.0f);
        }
    }
    EXPECT_EQ(road.roadSegmentCurrentAngle, 0.0f);
    EXPECT_NEAR(road.roadLastVerticeLeft[1], 25, 1e-3f);
}

TEST_F(RoadSegmentBuilderTest, ANinetyDegreeSegmentOfFiveStepsTurnsEighteenDegreesPerStep) {
    RoadGenerator& road = StartRoad(RoadType::TwoWay, 10);
    road.roadSegmentCurrentAngle = -40;
    RoadSegmentBuilder segment = Lay(road, 90, 5);

    for (int s = 1; s <= 5; ++s)
        EXPECT_NEAR(record->angles[s - 1], -40 + 18.0f * s, 1e-4f);
    EXPECT_NEAR(road.roadSegmentCurrentAngle, 50, 1e-4f);
    // Each step is 5 m long and heads the way of the heading after it (positive turns toward +x). The road
    // headed +z although the heading read -40, so the steps run at 18, 36, ... 90 degrees from +z.
    const std::vector<glm::vec3>& mid = segment.middlePoints();
    for (int s = 1; s <= 5; ++s) {
        glm::vec3 step = mid[s] - mid[s - 1];
        EXPECT_NEAR(glm::length(step), 5, 1e-4f);
        float heading = std::atan2(step.x, step.z) * 180 / 3.14159265f;
        EXPECT_NEAR(heading, 18.0f * s, 1e-3f);
        // Every cross-section stays 10 m wide and square to its step.
        glm::vec3 across = segment.roadVertices()[2 * s + 1] - segment.roadVertices()[2 * s];
        EXPECT_NEAR(glm::length(across), 10, 1e-4f);
        EXPECT_NEAR(glm::dot(across, step), 0, 1e-3f);
    }
}

TEST_F(RoadSegmentBuilderTest, LanesLieOnTheLineFromTheStepStartToTheNewEdge) {
    struct Case {
        RoadType type;
        float width;
    };
    for (Case c : {Case{RoadType::OneWay, 5}, Case{RoadType::TwoWay, 10}, Case{RoadType::FourWay, 20}}) {
        RoadGenerator& road = StartRoad(c.type, c.width);
        RoadSegmentBuilder segment = Lay(road, 37, 7);
        for (int s = 1; s <= 7; ++s) {
            glm::vec3 m = record->centerLane[s - 1];
            glm::vec3 ln = segment.roadVertices()[2 * s], rn = segment.roadVertices()[2 * s + 1];
            if (c.type == RoadType::FourWay) {
                ExpectNear(record->forwardLanes1[s - 1], m + 0.75f * (rn - m));
                ExpectNear(record->forwardLanes2[s - 1], m + 0.25f * (rn - m));
                ExpectNear(record->backwardLanes1[s - 1], m + 0.75f * (ln - m));
                ExpectNear(record->backwardLanes2[s - 1], m + 0.25f * (ln - m));
            } else {
                ExpectNear(record->forwardLanes1[s - 1], m + 0.5f * (rn - m));
                ExpectNear(record->backwardLanes1[s - 1], m + 0.5f * (ln - m));
                EXPECT_EQ(record->forwardLanes2[s - 1], glm::vec3(0.0f));
                EXPECT_EQ(record->backwardLanes2[s - 1], glm::vec3(0.0f));
            }
        }
    }
}

TEST_F(RoadSegmentBuilderTest, TheNextSegmentStartsExactlyOnTheLastCrossSection) {
    RoadGenerator& road = StartRoad(RoadType::TwoWay, 10);
    RoadSegmentBuilder first = Lay(road, -55, 9);
    std::array<glm::vec3, 4> vergeLeft = road.roadsideLastVerticecLeft;
    RoadSegmentBuilder second = Lay(road, 30, 6);

    EXPECT_EQ(second.roadVertices()[0], first.roadVertices()[18]);
    EXPECT_EQ(second.roadVertices()[1], first.roadVertices()[19]);
    // The verge of the new segment's first step closes on the old segment's last verge points: Q0 and Q1 of
    // its first triangle are the previous P1 and P0.
    EXPECT_EQ(second.vergeVertices(-1)[0], vergeLeft[1]);
    EXPECT_EQ(second.vergeVertices(-1)[2], vergeLeft[0]);
}

TEST_F(RoadSegmentBuilderTest, VergesRiseFromTheRoadEdgeAndEndBelowTheSurface) {
    RoadGenerator& road = StartRoad(RoadType::TwoWay, 10);
    RoadSegmentBuilder segment = Lay(road, 70, 12);
    for (int s = 1; s <= 12; ++s) {
        for (int side : {-1, 1}) {
            const std::vector<glm::vec3>& v = segment.vergeVertices(side);
            // The new outer point P3 is the second vertex of the left's last triangle and the first
            // triangle's second vertex on the right.
            glm::vec3 p3 = side < 0 ? v[18 * (s - 1) + 16] : v[18 * (s - 1) + 1];
            EXPECT_FLOAT_EQ(p3.y, 0.05f);
            glm::vec3 p0 = side < 0 ? v[18 * (s - 1) + 1] : v[18 * (s - 1) + 16];
            EXPECT_EQ(p0, segment.roadVertices()[2 * s + (side < 0 ? 0 : 1)]);
            glm::vec3 edge = segment.roadVertices()[2 * s + (side < 0 ? 0 : 1)];
            float out = glm::length(glm::vec2(p3.x - edge.x, p3.z - edge.z));
            // The outer edge lies the verge width plus 0.1 to 1 m beyond the road edge.
            EXPECT_GE(out, 2 + 0.1f - 1e-3f);
            EXPECT_LE(out, 2 + 1.0f + 1e-3f);
        }
    }
    std::shared_ptr<Mesh> mesh = segment.MakeVergeMesh(1);
    EXPECT_EQ(mesh->vertexCount(), 18u * 12);
    EXPECT_EQ(mesh->triangles().size(), 18u * 12);
    // Seen from above the verge faces up, like the road.
    for (const glm::vec3& n : mesh->normals())
        EXPECT_GT(n.y, 0.5f);
}

TEST_F(RoadSegmentBuilderTest, TheRoadMeshHasTwoTrianglesPerStepFacingUp) {
    RoadGenerator& road = StartRoad(RoadType::OneWay, 5);
    RoadSegmentBuilder segment = Lay(road, -20, 5);
    std::shared_ptr<Mesh> mesh = segment.MakeRoadMesh();
    ASSERT_EQ(mesh->vertexCount(), 12u);
    const std::vector<uint32_t> expected{0, 2, 1, 2, 3, 1, 2, 4, 3, 4, 5,  3, 4,  6,  5,
                                         6, 7, 5, 6, 8, 7, 8, 9, 7, 8, 10, 9, 10, 11, 9};
    EXPECT_EQ(mesh->triangles(), expected);
    for (const glm::vec3& n : mesh->normals())
        EXPECT_EQ(n, Vec::up);
    // The winding is clockwise seen from above, the same as the ground, so both face up.
    for (size_t t = 0; t < expected.size(); t += 3) {
        glm::vec3 a = mesh->vertices()[expected[t]], b = mesh->vertices()[expected[t + 1]],
                  c = mesh->vertices()[expected[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << t;
    }
}

} // namespace
