/*
 * Lays hilly ground segments under the road, presses a road bed into them and recycles the ones
 * left behind. Initial picks the cell size, heights and template and fills the pool, so it has to
 * run before any other step. GenerateGroundSegment then completes the three by three block around
 * a point, copying shared edges from segments that already stand. FlattenTerrain edits the meshes
 * and queues each changed segment, and the renewal calls bring normals and colliders up to date
 * from that queue. DeleteFarSegment moves old segments from the live list back to the pool for the
 * next build.
 */
#include "terrain/TerrainGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/text/NumberFormat.h"
#include "race/RaceContext.h"
#include "road/RoadExternalObject.h"
#include "road/RoadGenerator.h"
#include "terrain/FlattenPattern.h"
#include "terrain/GroundMesh.h"

namespace {

// Ground segments made up front; more are made only when the pool runs dry.
constexpr int kPooledSegments = 70;
// Trees and rocks dropped onto the ground in one frame before the timed form waits for the next.
constexpr int kObjectsPerFrame = 10;

const char* RoadTypeName(RoadType type) {
    switch (type) {
    case RoadType::OneWay:
        return "OneWay";
    case RoadType::TwoWay:
        return "TwoWay";
    case RoadType::FourWay:
        return "FourWay";
    }
    // Reached only by a value outside the enum; the log then still gets a readable string instead
    // of a null pointer.
    return "?";
}

const char* BiomeName(Biome biome) {
    switch (biome) {
    case Biome::Grass:
        return "Grass";
    case Biome::Desert:
        return "Desert";
    case Biome::Winter:
        return "Winter";
    }
    return "?";
}

// The origin of the segment that holds a point: a point exactly on a border belongs to the higher segment.
float SegmentOrigin(float v, float size) {
    // Floor, not truncation, keeps negative coordinates right: with size 110, v = -5 gives -110,
    // where a cast to int would give 0 and put the point in the wrong segment.
    return std::floor(v / size) * size;
}

} // namespace

// Puts back the values that belong to a two-way road; Initial overwrites both from the road type
// of the run.
void TerrainGenerator::ResetStatics() {
    groundSectorSize = 11;
    groundSize = 10;
}

void TerrainGenerator::Initial() {
    roadType = RaceContext::GetRoadType();
    switch (roadType) {
    case RoadType::OneWay:
        groundSectorSize = 9;
        break;
    case RoadType::TwoWay:
        groundSectorSize = 11;
        break;
    case RoadType::FourWay:
        groundSectorSize = 15;
        break;
    }
    // Every road kind gets segments of about 110 m: 12 cells of 9, 10 of 11 or 7 of 15.
    groundSize = 110 / groundSectorSize;

    GameObject& holder = GameObject::Create("groundHolder");
    holder.SetLayer(terrainLayer);
    groundHolder = holder.transform();

    biome = RaceContext::GetBiome();
    // Grass is the starting path, so its case below sets only heights; the other two biomes
    // replace the path as well.
    const char* path = "Meshes/Ground_Grass";
    switch (biome) {
    case Biome::Grass:
        minHeight = 5, maxHeight = 15, maxHeightStep = 4;
        break;
    case Biome::Desert:
        minHeight = 1, maxHeight = 5, maxHeightStep = 1.7f;
        path = "Meshes/Ground_Desert";
        break;
    case Biome::Winter:
        minHeight = 5, maxHeight = 15, maxHeightStep = 4;
        path = "Meshes/Ground_Winter";
        break;
    }
    groundTemplate = &Resources::Load(path);

    // Pooled segments are not in groundList, so they all can wait at the origin without
    // GetGroundSegment ever finding them there.
    for (int i = 0; i < kPooledSegments; ++i)
        unusedGroundPool.emplace_back(
            Instantiate(*groundTemplate, Vec::zero, Quat::identity, &holder.transform()));
}

bool TerrainGenerator::IsThereGroundSegment(glm::vec3 checkPos) const {
    return GetGroundSegment(checkPos) != nullptr;
}

// Compares positions exactly, which works because segments are placed and looked up at whole
// multiples of the segment size with y = 0. Any other y or a point inside a segment finds nothing.
// The search runs from the newest segment back, as recent ones are the likeliest to be asked for.
GameObject* TerrainGenerator::GetGroundSegment(glm::vec3 checkPos) const {
    for (auto it = groundList.rbegin(); it != groundList.rend(); ++it)
        if (*it && (*it)->transform().position() == checkPos) return it->get();
    return nullptr;
}

// Makes sure the segment holding the position and its eight neighbours exist. Segments already
// there are left unchanged, so calling it again for the same area builds nothing new.
void TerrainGenerator::GenerateGroundSegment(glm::vec3 position) {
    const float s = SegmentSize();
    const float x = SegmentOrigin(position.x, s);
    const float z = SegmentOrigin(position.z, s);
    // Empty edges are skipped by the stitching, so a new centre keeps its own random border and
    // the neighbours built below take their edges from it.
    if (!IsThereGroundSegment({x, 0, z})) CreateNewGroundSegment(x, z, {}, {}, {}, {});

    groundCenterSector = GetGroundSegment({x, 0, z});
    if (!groundCenterSector) {
        Debug::Log("GenerateGroundSegment: groundCenterSector is null");
        return;
    }

    auto at = [&](float dx, float dz) {
        return Ref<GameObject>(GetGroundSegment({x + dx * s, 0, z + dz * s}));
    };
    // Neighbours are numbered clockwise seen from above, starting below the centre: 1 below, 3
    // left, 5 above, 7 right, with the even numbers on the diagonals. A missing one gives a null
    // reference.
    groundSide1 = at(0, -1);
    groundSide2 = at(-1, -1);
    groundSide3 = at(-1, 0);
    groundSide4 = at(-1, 1);
    groundSide5 = at(0, 1);
    groundSide6 = at(1, 1);
    groundSide7 = at(1, 0);
    groundSide8 = at(1, -1);

    // The edge of an existing segment, or nothing.
    auto edge = [&](const Ref<GameObject>& segment, int side, std::vector<glm::vec3>& out) {
        // Clearing first matters: the buffers are shared by all neighbours, and an absent segment
        // must leave an empty edge, not the previous neighbour's vertices.
        out.clear();
        if (segment) GetEdgeVerticesOfSegment(*segment, side, out);
    };
    auto edgeAt = [&](float dx, float dz, int side, std::vector<glm::vec3>& out) {
        edge(at(dx, dz), side, out);
    };
    // Builds a missing neighbour from the edges gathered for it and keeps it for the later neighbours.
    auto make = [&](Ref<GameObject>& side, float dx, float dz) {
        // Reads all four edge buffers, so each block below has to fill or clear every one of them
        // before calling this.
        CreateNewGroundSegment(x + dx * s, z + dz * s, bottomEdgeVertices, leftEdgeVertices, topEdgeVertices,
                               rightEdgeVertices);
        side = at(dx, dz);
    };
    auto none = [](std::vector<glm::vec3>& out) { out.clear(); };

    // Each edge comes from the side of the other segment that faces the new one: the centre's low
    // z edge (1) becomes this segment's top, and the high z edge (3) of the segment two rows down
    // becomes its bottom.
    if (!groundSide1) {
        edge(groundCenterSector, 1, topEdgeVertices);
        edge(groundSide2, 4, leftEdgeVertices);
        edge(groundSide8, 2, rightEdgeVertices);
        edgeAt(0, -2, 3, bottomEdgeVertices);
        make(groundSide1, 0, -1);
    }
    if (!groundSide2) {
        edge(groundSide3, 1, topEdgeVertices);
        edge(groundSide1, 2, rightEdgeVertices);
        edgeAt(-1, -2, 3, bottomEdgeVertices);
        none(leftEdgeVertices);
        make(groundSide2, -1, -1);
    }
    // The neighbours are built in number order, so this one can already join number 2, made just
    // above if it was missing, while number 4 contributes an edge only if it stood before this
    // call.
    if (!groundSide3) {
        edge(groundCenterSector, 2, rightEdgeVertices);
        edge(groundSide2, 3, bottomEdgeVertices);
        edge(groundSide4, 1, topEdgeVertices);
        none(leftEdgeVertices);
        make(groundSide3, -1, 0);
    }
    if (!groundSide4) {
        edge(groundSide3, 3, bottomEdgeVertices);
        edge(groundSide5, 2, rightEdgeVertices);
        none(leftEdgeVertices);
        none(topEdgeVertices);
        make(groundSide4, -1, 1);
    }
    if (!groundSide5) {
        edge(groundCenterSector, 3, bottomEdgeVertices);
        edge(groundSide4, 4, leftEdgeVertices);
        edge(groundSide6, 2, rightEdgeVertices);
        none(topEdgeVertices);
        make(groundSide5, 0, 1);
    }
    if (!groundSide6) {
        edge(groundSide5, 4, leftEdgeVertices);
        edge(groundSide7, 3, bottomEdgeVertices);
        none(topEdgeVertices);
        none(rightEdgeVertices);
        make(groundSide6, 1, 1);
    }
    if (!groundSide7) {
        edge(groundCenterSector, 4, leftEdgeVertices);
        edge(groundSide6, 1, topEdgeVertices);
        edge(groundSide8, 3, bottomEdgeVertices);
        none(rightEdgeVertices);
        make(groundSide7, 1, 0);
    }
    // Closes the circle: numbers 7 and 1 both exist by now, so the last corner joins the two of
    // them and, if present, the segment two rows down.
    if (!groundSide8) {
        edge(groundSide7, 1, topEdgeVertices);
        edge(groundSide1, 4, leftEdgeVertices);
        edgeAt(1, -2, 3, bottomEdgeVertices);
        none(rightEdgeVertices);
        make(groundSide8, 1, -1);
    }
}

// Turns a pooled or new object into a live segment with fresh random hills whose borders match the
// given edges. An empty edge leaves that border as drawn.
void TerrainGenerator::CreateNewGroundSegment(float segmentXPos, float segmentZPos,
                                              std::span<const glm::vec3> bottomSide,
                                              std::span<const glm::vec3> leftSide,
                                              std::span<const glm::vec3> topSide,
                                              std::span<const glm::vec3> rightSide) {
    if (!unusedGroundPool.empty()) {
        ground = unusedGroundPool.front();
        unusedGroundPool.pop_front();
    } else {
        ground = Instantiate(*groundTemplate, Vec::zero, Quat::identity, groundHolder.get());
    }
    // Appending keeps the list in order of building, which DeleteFarSegment relies on when it
    // takes segments from the front.
    groundList.push_back(ground);
    ground->SetLayer(terrainLayer);
    mf = ground->GetComponent<MeshFilter>();
    mc = ground->GetComponent<MeshCollider>();
    mesh = std::make_shared<Mesh>("Ground");
    mf->SetMesh(mesh);

    GroundMesh::Shape shape;
    shape.cells = groundSize;
    shape.cellWidth = static_cast<float>(groundSectorSize);
    shape.minHeight = minHeight;
    shape.maxHeight = maxHeight;
    shape.maxHeightStep = maxHeightStep;
    shape.vertexOffset = groundVerticeOffset;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    GroundMesh::Build(shape, vertices, triangles);

    // This position is also the key by which GetGroundSegment finds the segment. Stitching does
    // not depend on it, since vertices and edges are in local frames.
    ground->transform().SetPosition({segmentXPos, 0, segmentZPos});
    GroundMesh::Stitch(vertices, groundSize, SegmentSize(), bottomSide, leftSide, topSide, rightSide);

    // Stitching has to be finished here, because the vectors are moved into the mesh. Normals and
    // bounds are computed from the stitched vertices, and the collider gets the mesh last, once it
    // is complete.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mc->SetSharedMesh(mesh);
}

// Reads the mesh as it is now, so an edge already pressed down for the road is handed on flattened
// to a segment built later. The result is in the segment's local frame.
void TerrainGenerator::GetEdgeVerticesOfSegment(const GameObject& segment, int side,
                                                std::vector<glm::vec3>& out) const {
    const MeshFilter* filter = segment.GetComponent<MeshFilter>();
    GroundMesh::EdgeVertices(filter->mesh()->vertices(), groundSize, side, out);
}

// Recycles from the oldest segment on and stops at the first one within the threshold, so a
// distant segment built after a near one stays for now. Distance is measured to the segment's
// origin corner, not its middle.
void TerrainGenerator::DeleteFarSegment(glm::vec3 carPosition, float thresholdDistance) {
    while (!groundList.empty()) {
        const Ref<GameObject>& oldest = groundList.front();
        if (oldest && Vec::Distance(oldest->transform().position(), carPosition) <= thresholdDistance) break;
        // A recycled segment keeps its mesh and place until it is built again.
        if (oldest) unusedGroundPool.push_back(oldest);
        // Must come after the push above, because oldest refers to the very element removed here.
        // Entries whose object is gone are simply dropped.
        groundList.pop_front();
    }
}

// Presses the ground flat around one road point, also across segment borders. The segments it
// reaches should be generated first; without the point's own segment nothing is flattened.
void TerrainGenerator::FlattenTerrain(glm::vec3 trackPoint, float roadAngle) {
    const float s = SegmentSize();
    const float x = SegmentOrigin(trackPoint.x, s);
    const float z = SegmentOrigin(trackPoint.z, s);
    GameObject* own = GetGroundSegment({x, 0, z});
    if (!own) {
        Debug::Log("FlattenTerrain: groundCenterSector is null");
        return;
    }
    const float w = static_cast<float>(groundSectorSize);
    const int n = groundSize;
    // With cells of 11 m, ten to a segment, x = -5 lies in the segment at -110 and gives floor(105
    // / 11) = 9, the last column. The clamp keeps a quotient rounded at a border inside the cell
    // range.
    const int c = std::clamp(static_cast<int>(std::floor((trackPoint.x - x) / w)), 0, n - 1);
    const int r = std::clamp(static_cast<int>(std::floor((trackPoint.z - z) / w)), 0, n - 1);

    const FlattenPattern pattern(c, r, n);
    for (const FlattenPattern::Part& part : pattern.parts()) {
        GameObject* segment = part.segmentX == 0 && part.segmentZ == 0
                                  ? own
                                  : GetGroundSegment({x + static_cast<float>(part.segmentX) * s, 0,
                                                      z + static_cast<float>(part.segmentZ) * s});
        ringScratch_.clear();
        for (int i = 0; i < part.ringCount; ++i)
            ringScratch_.emplace_back(part.ringCells[i], part.ringPositions[i], roadAngle);
        // A null segment is passed on deliberately: the callee logs it and returns, and the loop
        // goes on with the other parts.
        FlattenTerrainSegment(segment, std::span<const int>(part.flat.data(), part.flatCount), ringScratch_);
    }
}

void TerrainGenerator::FlattenTerrainSegment(GameObject* terrain, std::span<const int> flatSquares,
                                             std::span<const SmoothSquare> smoothSquares) {
    if (!terrain) {
        LogMissingSegment();
        return;
    }
    Mesh& groundMesh = *terrain->GetComponent<MeshFilter>()->mesh();
    vertexScratch_ = groundMesh.vertices();
    triangleScratch_ = groundMesh.triangles();
    GroundMesh::Flatten(vertexScratch_, triangleScratch_, flatSquares, smoothSquares, flattenHeight);
    // The mesh shows the flat road bed at once; its collider keeps the old shape until the renewal.
    groundMesh.SetVertices(vertexScratch_);
    groundMesh.SetTriangles(triangleScratch_);
    Ref<GameObject> changed(terrain);
    // Neighbouring road points often hit the same segment; queuing it once means one normal and
    // collider renewal however many times it was pressed.
    if (std::find(terrainListToRecalculate.begin(), terrainListToRecalculate.end(), changed) ==
        terrainListToRecalculate.end())
        terrainListToRecalculate.push_back(changed);
}

// Logs the road and biome with the generator's segment lengths and angles, so the layout that led
// to the missing ground can be traced. The exception object only supplies the text; nothing is
// thrown.
void TerrainGenerator::LogMissingSegment() const {
    Debug::Log(std::string("RoadType: ") + RoadTypeName(roadType) + ". Biome: " + BiomeName(biome));
    std::string lengths = "Length list:";
    for (int length : RoadGenerator::debugRoadSegmentLength)
        lengths.append(" ").append(std::to_string(length)); // GCC 12 -O3 warns falsely on " " + a string
    Debug::Log(lengths);
    std::string angles = "Angle list:";
    for (float angle : RoadGenerator::debugRoadSegmentAngle)
        angles.append(" ").append(NumberFormat::Default(angle));
    Debug::Log(angles);
    // Reported like a caught exception; the rest of the pattern is still flattened.
    Debug::LogError(std::runtime_error("Flatten terrain was null").what());
}

// Handing the mesh to the collider again is what brings the flattened shape into physics, so it
// follows the vertex edits.
void TerrainGenerator::RenewSegment(GameObject& segment) {
    const std::shared_ptr<Mesh>& groundMesh = segment.GetComponent<MeshFilter>()->mesh();
    groundMesh->RecalculateBounds();
    groundMesh->RecalculateNormals();
    segment.GetComponent<MeshCollider>()->SetSharedMesh(groundMesh);
}

void TerrainGenerator::RecalculateTerrainMesh() {
    for (const Ref<GameObject>& segment : terrainListToRecalculate)
        if (segment) RenewSegment(*segment);
    terrainListToRecalculate.clear();
}

// Does the same work as RecalculateTerrainMesh, but one queue entry per frame. The index and the
// size read anew each round allow the queue to grow during a wait, which could invalidate an
// iterator.
Sequence TerrainGenerator::RecalculateTerrainMeshSequence() {
    for (size_t i = 0; i < terrainListToRecalculate.size(); ++i) {
        if (terrainListToRecalculate[i]) RenewSegment(*terrainListToRecalculate[i]);
        co_await Wait::Frame();
    }
    terrainListToRecalculate.clear();
}

// Searches a sphere of three cell widths, for example 33 m with 11 m cells. Tagged colliders
// without the object component are passed over and not counted.
int TerrainGenerator::PutObjectsOnGroundAround(glm::vec3 center) {
    int count = 0;
    static const std::string tag = "external_simple_object";
    for (Collider* collider :
         Physics::OverlapSphereWithTag(center, 3.0f * static_cast<float>(groundSectorSize), tag)) {
        if (auto* object = collider->GetComponent<RoadExternalObject>()) {
            object->PutOnGround();
            ++count;
        }
    }
    return count;
}

void TerrainGenerator::PutObjectsOnGround(std::span<const glm::vec3> centers) {
    for (const glm::vec3& center : centers)
        PutObjectsOnGroundAround(center);
}

// Takes the centres by value because the coroutine outlives the call and needs its own copy across
// frames.
Sequence TerrainGenerator::PutObjectsOnGroundSequence(std::vector<glm::vec3> centers) {
    int count = 0;
    for (size_t i = 0; i < centers.size(); ++i) {
        count += PutObjectsOnGroundAround(centers[i]);
        // The count is checked only after a whole centre, so a frame can exceed the limit: 8
        // objects and then 5 make 13 before it waits, while exactly 10 goes on. No frame is spent
        // waiting after the last centre.
        if (count > kObjectsPerFrame && i + 1 < centers.size()) {
            count = 0;
            co_await Wait::Frame();
        }
    }
}
