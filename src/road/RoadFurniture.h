#pragma once
#include <vector>

#include <glm/vec3.hpp>

class RoadGenerator;
class Transform;

// The objects that make the road readable and, on missions with obstacles, its hazards: lampposts,
// billboards, road signs, obstacles with their repair signs, and the painted lines. Each keeps its own step
// counter on the generator, so the rhythm follows the road's steps across segment borders. Objects stand
// relative to the newest cross-section and are turned by the road's heading after the step.
class RoadFurniture {
public:
    // A lamppost every lamppostInterval + 1 steps, 1.2 m outside the edge, sides alternating (left first).
    static void GenerateLamppost(RoadGenerator& road, Transform& holder, float rotation);
    // After 200 steps without one, a 2 in 100 chance per step of a billboard 12 m outside either edge.
    static void GenerateBillboard(RoadGenerator& road, Transform& holder, float rotation);
    // After 100 steps without one on a side, a 2 in 100 chance per step of a road sign there, never beside
    // a lamppost of the same step.
    static void GenerateRoadSign(RoadGenerator& road, Transform& holder, float rotation);
    // Width in metres a fallen tree leaves free beside it on a road roadWidth wide: a car's way with room to
    // spare, and at least the far half of the road, so that it closes no more than the near lane.
    static float FallenTreeFreeWidth(float roadWidth);
    // The size of a fallen tree rooted rootOutside metres beyond the edge of a road roadWidth wide: the whole
    // tree where that leaves its free width, smaller on narrower roads.
    static float FallenTreeScale(float rootOutside, float roadWidth);
    // Now and then a rock, a fallen tree or a road damage with its repair sign on the side away from recent
    // pickups; the second object of a damage pair follows two steps after the first.
    static void GenerateRoadObstacle(RoadGenerator& road, Transform& damHolder, Transform& signHolder,
                                     Transform& obsTreeHolder, Transform& obsRockHolder, float rotation);
    // Fits the billboards and fallen trees of the last few segments to the ground again, once a segment's
    // ground is final; each is fitted when placed and after each of the next two segments.
    static void FitToGround(RoadGenerator& road);
    // The solid centre line along points (one cross-section per point), and on highways a dashed line a
    // quarter of the road's width to each side of it, one 2 m dash per step.
    static void GenerateRoadMarking(RoadGenerator& road, Transform& holder,
                                    const std::vector<glm::vec3>& points, bool solid, bool highway);
};
