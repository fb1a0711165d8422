/*
 * Checks how ground segments are made in blocks of nine, stitched together, flattened under a
 * point, returned to a pool and given new colliders. Each test begins with Make, which sets the
 * road type and biome and then initialises a generator; all but the size test go on to
 * GenerateGroundSegment. FlattenTerrain changes mesh vertices at once and queues the touched
 * segments in terrainListToRecalculate, while their colliders follow only when that queue is
 * worked off. Sizes, road type and biome are static, so they outlive a single test and are reset
 * before and after it.
 */
#include <algorithm>
#include <string>

#include "content/templates/RoadTemplates.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "support/EngineFixture.h"
#include "terrain/GroundMesh.h"
#include "terrain/TerrainGenerator.h"

namespace {

class TerrainGeneratorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RaceManager::ResetStatics();
        RoadGenerator::ResetStatics();
        TerrainGenerator::ResetStatics();
        RoadTemplates::Register();
    }
    void TearDown() override {
        // Statics are cleared while the engine is still up, in the reverse of the set-up order.
        RaceManager::ResetStatics();
        RoadGenerator::ResetStatics();
        TerrainGenerator::ResetStatics();
        EngineTest::TearDown();
    }
    TerrainGenerator& Make(RoadType type = RoadType::TwoWay, Biome biome = Biome::Grass) {
        // The road type must be set before Initial, since the cell size and cell count depend on
        // it.
        RaceManager::roadType = type;
        RaceManager::biome = biome;
        TerrainGenerator& t = GameObject::Create("RaceManager").AddComponent<TerrainGenerator>();
        t.Initial();
        return t;
    }
    static const std::vector<glm::vec3>& Vertices(const GameObject& segment) {
        return segment.GetComponent<MeshFilter>()->mesh()->vertices();
    }
    static std::vector<glm::vec3> Edge(const GameObject& segment, int side) {
        std::vector<glm::vec3> edge;
        // Mesh vertices are relative to their segment, so the position is added to make edges of
        // two segments comparable in world space.
        GroundMesh::EdgeVertices(Vertices(segment), TerrainGenerator::groundSize, side, edge);
        for (glm::vec3& v : edge)
            v += segment.transform().position();
        return edge;
    }
};

TEST_F(TerrainGeneratorTest, SegmentSizesFollowTheRoadKind) {
    struct Case {
        RoadType type;
        int cell, cells;
        float size;
    };
    // The side of a segment is cell size times cell count: 9 * 12 = 108, 11 * 10 = 110 and 15 * 7
    // = 105. The three generators share the static sizes, so each case is checked right after its
    // own Make.
    for (Case c : {Case{RoadType::OneWay, 9, 12, 108}, Case{RoadType::TwoWay, 11, 10, 110},
                   Case{RoadType::FourWay, 15, 7, 105}}) {
        Make(c.type);
        EXPECT_EQ(TerrainGenerator::groundSectorSize, c.cell);
        EXPECT_EQ(TerrainGenerator::groundSize, c.cells);
        EXPECT_EQ(TerrainGenerator::SegmentSize(), c.size);
    }
}

TEST_F(TerrainGeneratorTest, AStepMakesTheBlockOfNineAroundItOnceAndBordersBelongToTheHigherSegment) {
    TerrainGenerator& t = Make();
    // The point lies exactly on a border in both axes. It belongs to the segment that starts
    // there, so the centre is (110, 220) and not (0, 110).
    t.GenerateGroundSegment({110, 0.2f, 220});
    ASSERT_EQ(t.groundList.size(), 9u);
    EXPECT_EQ(t.groundList.front()->transform().position(), glm::vec3(110, 0, 220));
    for (float x : {0.0f, 110.0f, 220.0f})
        for (float z : {110.0f, 220.0f, 330.0f})
            EXPECT_TRUE(t.IsThereGroundSegment({x, 0, z})) << x << "," << z;
    // The pool holds 70 segments before the block takes nine of them.
    EXPECT_EQ(t.unusedGroundPool.size(), 61u);
    // 150 / 110 and 300 / 110 drop to 1 and 2, which is the same centre segment, so nothing new is
    // made.
    t.GenerateGroundSegment({150, 0.2f, 300});
    EXPECT_EQ(t.groundList.size(), 9u);
}

TEST_F(TerrainGeneratorTest, NeighboursAreStitchedToTheBlockButANewCentreNeverIs) {
    TerrainGenerator& t = Make();
    t.GenerateGroundSegment({55, 0, 55});
    GameObject& centre = *t.GetGroundSegment({0, 0, 0});
    GameObject& below = *t.GetGroundSegment({0, 0, -110});
    GameObject& right = *t.GetGroundSegment({110, 0, 0});
    // Sides are numbered 1 for low z, 2 for low x, 3 for high z and 4 for high x. The upper edge
    // of the segment below must therefore equal the lower edge of the centre, vertex by vertex and
    // in the same order.
    EXPECT_EQ(Edge(below, 3), Edge(centre, 1));
    EXPECT_EQ(Edge(right, 2), Edge(centre, 4));

    // Two segments further right: the new centre lies next to `right`, which exists, and is still drawn free.
    t.GenerateGroundSegment({275, 0, 55});
    GameObject& far = *t.GetGroundSegment({220, 0, 0});
    EXPECT_NE(Edge(far, 2), Edge(*t.GetGroundSegment({110, 0, 0}), 4));
    // Its own new neighbours take over its edges.
    EXPECT_EQ(Edge(*t.GetGroundSegment({330, 0, 0}), 2), Edge(far, 4));
}

TEST_F(TerrainGeneratorTest, FarSegmentsGoBackToThePoolOldestFirstUntilTheFirstNearOne) {
    TerrainGenerator& t = Make();
    t.GenerateGroundSegment({55, 0, 55});
    // The block reaches only one segment out from the centre, so all nine are well within 350 and
    // stay.
    t.DeleteFarSegment({0, 0, 0}, 350);
    EXPECT_EQ(t.groundList.size(), 9u);
    t.DeleteFarSegment({5000, 0, 0}, 350);
    EXPECT_TRUE(t.groundList.empty());
    EXPECT_EQ(t.unusedGroundPool.size(), 70u);
    // A recycled segment keeps its mesh and place until it is built again.
    EXPECT_EQ(t.unusedGroundPool.back()->transform().position().y, 0.0f);
}

TEST_F(TerrainGeneratorTest, APointInTheMiddleFlattensFiveCellsAndTheRingOfItsOwnSegmentOnly) {
    TerrainGenerator& t = Make();
    t.GenerateGroundSegment({55, 0, 55});
    GameObject& own = *t.GetGroundSegment({0, 0, 0});
    // These are copies, because flattening changes the meshes. Index 0 is the centre segment, as
    // it is the first one put in groundList.
    std::vector<std::vector<glm::vec3>> before;
    for (const Ref<GameObject>& g : t.groundList)
        before.push_back(Vertices(*g));

    // Cell (5, 5) of the 10 x 10 segment.
    t.FlattenTerrain({5.5f * 11, 0.2f, 5.5f * 11}, 10);
    // The repeated call must neither queue the segment a second time nor flatten further cells.
    t.FlattenTerrain({5.5f * 11, 0.2f, 5.5f * 11}, 10);

    ASSERT_EQ(t.terrainListToRecalculate.size(), 1u);
    EXPECT_EQ(t.terrainListToRecalculate[0].get(), &own);
    for (size_t i = 1; i < t.groundList.size(); ++i)
        EXPECT_EQ(Vertices(*t.groundList[i]), before[i]);
    const std::vector<glm::vec3>& v = Vertices(own);
    // A cell owns eight consecutive vertices, and cells are numbered row by row along z: row * 10
    // + column, so cell (5, 5) is 55 and starts at vertex 440.
    auto cellFlat = [&](int cell) {
        return std::all_of(v.begin() + 8 * cell, v.begin() + 8 * cell + 8,
                           [](glm::vec3 p) { return p.y == 0; });
    };
    int flat = 0, touched = 0;
    for (int cell = 0; cell < 100; ++cell) {
        flat += cellFlat(cell);
        bool changed =
            !std::equal(v.begin() + 8 * cell, v.begin() + 8 * cell + 8, before[0].begin() + 8 * cell);
        // Counts the cells that were changed but still slope, because they share only some of
        // their corners with a flat cell.
        touched += changed && !cellFlat(cell);
    }
    EXPECT_EQ(flat, 5);
    // The flat cells form a cross. The four cells diagonal to its centre and three beyond each arm
    // touch it: 4 + 4 * 3 = 16.
    EXPECT_EQ(touched, 16);
    EXPECT_TRUE(cellFlat(55) && cellFlat(45) && cellFlat(54) && cellFlat(65) && cellFlat(56));
}

TEST_F(TerrainGeneratorTest, ACornerPointReachesIntoThreeNeighbours) {
    TerrainGenerator& t = Make();
    t.GenerateGroundSegment({55, 0, 55});
    // The point is in cell (0, 0), so the flat cross sticks out over the low x and low z borders,
    // and the diagonal segment shares the corner.
    t.FlattenTerrain({1, 0.2f, 1}, -20);
    std::vector<const GameObject*> queued;
    for (const Ref<GameObject>& g : t.terrainListToRecalculate)
        queued.push_back(g.get());
    // Own segment first, then the sides, then the diagonal.
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[0], t.GetGroundSegment({0, 0, 0}));
    EXPECT_EQ(queued[3], t.GetGroundSegment({-110, 0, -110}));
    // The left neighbour's cell (9, 0) is flat; the seam between it and the point's cell stays closed.
    const std::vector<glm::vec3>& left = Vertices(*t.GetGroundSegment({-110, 0, 0}));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(left[8 * 9 + k].y, 0.0f);
    // Entry 0 of both edges is the corner at low z, which the two segments have in common. A gap
    // would open here if only one of them were pressed down.
    EXPECT_EQ(Edge(*t.GetGroundSegment({-110, 0, 0}), 4)[0], Edge(*t.GetGroundSegment({0, 0, 0}), 2)[0]);
}

TEST_F(TerrainGeneratorTest, TheColliderKeepsItsOldShapeUntilTheSegmentIsRenewed) {
    TerrainGenerator& t = Make();
    t.GenerateGroundSegment({55, 0, 55});
    const glm::vec3 point(5.5f * 11, 0, 5.5f * 11);
    RaycastHit hit;
    // The ray falls from 100 above the point and tests layer 12 alone, where the ground colliders
    // are. It reads the collider and not the mesh.
    ASSERT_TRUE(Physics::Raycast(point + glm::vec3(0, 100, 0), {0, -1, 0}, hit, Mathf::Infinity, 1u << 12));
    const float hill = hit.point.y;
    ASSERT_GT(hill, 1.0f);

    t.FlattenTerrain(point, 0);
    ASSERT_TRUE(Physics::Raycast(point + glm::vec3(0, 100, 0), {0, -1, 0}, hit, Mathf::Infinity, 1u << 12));
    // Exact equality is right here, since the same ray meets an unchanged collider.
    EXPECT_EQ(hit.point.y, hill);

    t.RecalculateTerrainMesh();
    EXPECT_TRUE(t.terrainListToRecalculate.empty());
    ASSERT_TRUE(Physics::Raycast(point + glm::vec3(0, 100, 0), {0, -1, 0}, hit, Mathf::Infinity, 1u << 12));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

TEST_F(TerrainGeneratorTest, TheTimedRenewalTakesOneSegmentPerFrame) {
    TerrainGenerator& t = Make();
    t.GenerateGroundSegment({55, 0, 55});
    // A point in cell (0, 0) changes four segments; the diagonal one is queued last.
    t.FlattenTerrain({1, 0.2f, 1}, 0);
    ASSERT_EQ(t.terrainListToRecalculate.size(), 4u);
    // Reads the height of the collider, which shows whether a segment has been renewed yet.
    auto groundAt = [](glm::vec3 p) {
        RaycastHit hit;
        Physics::Raycast(p + glm::vec3(0, 100, 0), {0, -1, 0}, hit, Mathf::Infinity, 1u << 12);
        return hit.point.y;
    };
    // The middle of the flat cell (1, 0), and a point of the diagonal cell in its pressed B-D-C triangle.
    const glm::vec3 own(16, 0, 5), diagonal(-4, 0, -4);
    const float diagonalHill = groundAt(diagonal);

    t.StartSequence(t.RecalculateTerrainMeshSequence());
    // The first segment is renewed inside StartSequence, before any frame has run.
    EXPECT_NEAR(groundAt(own), 0.0f, 1e-4f);
    Engine::RunFrames(2);
    EXPECT_EQ(groundAt(diagonal), diagonalHill);
    // The queue keeps its four entries while the sequence walks through it and is emptied only at
    // the end.
    EXPECT_EQ(t.terrainListToRecalculate.size(), 4u);
    Engine::RunFrames(2);
    EXPECT_NEAR(groundAt(diagonal), 0.0f, 1e-4f);
    EXPECT_TRUE(t.terrainListToRecalculate.empty());
}

TEST_F(TerrainGeneratorTest, MissingGroundIsReportedAndTheRestIsStillFlattened) {
    TerrainGenerator& t = Make(RoadType::TwoWay, Biome::Grass);
    RoadGenerator::debugRoadSegmentLength = {15, 7};
    RoadGenerator::debugRoadSegmentAngle = {0, -12.5f};
    // No ground has been generated yet, so there is no segment under the point; the call must log
    // this and return.
    t.FlattenTerrain({10, 0, 10}, 0);
    EXPECT_TRUE(Debug::RecentlyLogged("FlattenTerrain: groundCenterSector is null"));

    t.GenerateGroundSegment({55, 0, 55});
    // Column 0 of the block's left column: its left neighbour does not exist.
    t.FlattenTerrain({-110 + 1, 0, 55}, 0);
    const std::vector<std::string>& lines = Debug::recentLines();
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("RoadType: TwoWay. Biome: Grass"));
    EXPECT_TRUE(has("Length list: 15 7"));
    EXPECT_TRUE(has("Angle list: 0 -12.5"));
    EXPECT_TRUE(has("Flatten terrain was null"));
    const std::vector<glm::vec3>& own = Vertices(*t.GetGroundSegment({-110, 0, 0}));
    // z = 55 is the border of row 5 and column 0 holds x = -109, so the cell is 50. It must be
    // flat even though the neighbour to its left could not be reached.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(own[8 * (5 * 10 + 0) + k].y, 0.0f);
}

} // namespace
