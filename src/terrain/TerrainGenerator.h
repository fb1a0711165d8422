#pragma once
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "road/SmoothSquare.h"
#include "state/Biome.h"
#include "state/RoadType.h"

class GameObject;
class Mesh;
class MeshCollider;
class MeshFilter;
class Template;
class Transform;

// Builds the hilly ground around the road of a run: a grid of square segments of low-poly hills, made on
// demand in the 3 x 3 block around each new piece of road, stitched to the neighbours that already exist,
// pressed flat under the road, and given back to a pool once the car has left them far behind. It sits on
// the race driver's object.
class TerrainGenerator : public Behaviour {
public:
    // Width of one ground cell in metres; the last run's value until the next Initial.
    static inline int groundSectorSize = 11;
    // Cells along each side of a segment; the last run's value until the next Initial.
    static inline int groundSize = 10;
    // Restores the grid constants to their values at the app's start.
    static void ResetStatics();

    // Sets the run up from the race context: grid by road kind, heights and template by biome, 70 pooled
    // segments under a new "groundHolder". Called by the race driver after the road generator's Initial.
    void Initial();
    // Makes sure the segment under position and its eight neighbours exist (each road step calls it).
    void GenerateGroundSegment(glm::vec3 position);
    // Whether a segment in use stands exactly at checkPos.
    bool IsThereGroundSegment(glm::vec3 checkPos) const;
    // The segment in use that stands exactly at checkPos, or nullptr.
    GameObject* GetGroundSegment(glm::vec3 checkPos) const;
    // Gives the oldest segments back to the pool while they are farther than thresholdDistance from the car.
    void DeleteFarSegment(glm::vec3 carPosition, float thresholdDistance);

    // Presses the ground flat around a road point: five cells flat, a ring of sixteen sloping down to them,
    // in every segment the pattern reaches. roadAngle (the heading) picks the ring cells' diagonals.
    void FlattenTerrain(glm::vec3 trackPoint, float roadAngle);
    // Renews normals, bounds and collider of every segment changed by flattening, then empties the queue.
    void RecalculateTerrainMesh();
    // The same, one segment per frame; segments queued meanwhile are renewed too.
    Sequence RecalculateTerrainMeshSequence();
    // Drops every tree and rock within 3 cells of each centre onto the ground (or parks it if it stands on
    // the road or on a layer-22 object).
    void PutObjectsOnGround(std::span<const glm::vec3> centers);
    // The same, waiting a frame after a centre whenever more than ten objects have been dropped.
    Sequence PutObjectsOnGroundSequence(std::vector<glm::vec3> centers);

    // Segment size S = groundSectorSize x groundSize.
    static float SegmentSize() { return static_cast<float>(groundSectorSize * groundSize); }

    // The ground segment template of the run's biome.
    const Template* groundTemplate = nullptr;
    // Segments not in use, oldest first.
    std::deque<Ref<GameObject>> unusedGroundPool;
    // Segments in use, in the order they were taken.
    std::deque<Ref<GameObject>> groundList;
    // Largest sideways displacement of a corner, from the static cell width when the component is made.
    float groundVerticeOffset = static_cast<float>(groundSectorSize) / 5;
    // Height the ground is pressed down to under the road.
    float flattenHeight = 0;
    // Lowest ground height.
    float minHeight = 5;
    // Highest ground height.
    float maxHeight = 15;
    // Largest height step between neighbouring corners.
    float maxHeightStep = 4;
    // Parent of every segment.
    Ref<Transform> groundHolder;
    // Collision layer of the segments and their holder; roadside placement casts its rays against it.
    int terrainLayer = 12;
    // Segments whose mesh was changed by flattening and still needs its normals, bounds and collider renewed.
    std::vector<Ref<GameObject>> terrainListToRecalculate;
    // The race's landscape.
    Biome biome = Biome::Grass;
    // The race's road kind.
    RoadType roadType = RoadType::OneWay;
    // The centre segment of the block being made.
    Ref<GameObject> groundCenterSector;
    // Its eight neighbours, clockwise from the one below.
    Ref<GameObject> groundSide1, groundSide2, groundSide3, groundSide4, groundSide5, groundSide6, groundSide7,
        groundSide8;
    // Edges handed to a new segment.
    std::vector<glm::vec3> topEdgeVertices, bottomEdgeVertices, leftEdgeVertices, rightEdgeVertices;
    // The segment being built, its mesh filter, mesh collider and new mesh.
    Ref<GameObject> ground;
    Ref<MeshFilter> mf;
    Ref<MeshCollider> mc;
    std::shared_ptr<Mesh> mesh;

private:
    void CreateNewGroundSegment(float segmentXPos, float segmentZPos, std::span<const glm::vec3> bottomSide,
                                std::span<const glm::vec3> leftSide, std::span<const glm::vec3> topSide,
                                std::span<const glm::vec3> rightSide);
    void GetEdgeVerticesOfSegment(const GameObject& segment, int side, std::vector<glm::vec3>& out) const;
    void FlattenTerrainSegment(GameObject* terrain, std::span<const int> flatSquares,
                               std::span<const SmoothSquare> smoothSquares);
    // Renews one queued segment: bounds, normals and the collider's shape.
    void RenewSegment(GameObject& segment);
    // Drops the trees and rocks around one centre onto the ground; returns how many.
    int PutObjectsOnGroundAround(glm::vec3 center);
    // The ground diagnostics for a part of the flattening that found no segment.
    void LogMissingSegment() const;

    // Reused storage of the per-step flattening.
    std::vector<glm::vec3> vertexScratch_;
    std::vector<uint32_t> triangleScratch_;
    std::vector<SmoothSquare> ringScratch_;
};
