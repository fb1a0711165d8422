#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class RoadGenerator;
class Transform;

// What stands beside and on the road apart from its furniture: trees and rocks on the ground along both sides
// of every segment, the lines of coins and stars, and the target houses with their flattened plots.
class RoadsidePlacement {
public:
    // Trees and rocks along one side (1 right, -1 left) of a finished segment, tried every 10 m outward from
    // each step's road edge, at most three per frame.
    static Sequence GenerateTreesSequence(RoadGenerator& road, std::vector<glm::vec3> firstPoints,
                                          std::vector<glm::vec3> secondPoints, Ref<Transform> treeHolder,
                                          Ref<Transform> rockHolder, float side);
    // The same in the calling frame; its rays also keep trees off objects on collision layer 22.
    static void GenerateTrees(RoadGenerator& road, const std::vector<glm::vec3>& firstPoints,
                              const std::vector<glm::vec3>& secondPoints, Transform& treeHolder,
                              Transform& rockHolder, float side);

    // Now and then (7 in 100 coins, 7 in 100 stars) a line of 3 to length - 1 pickups along one lane of the
    // newest segment, on the side away from a recent obstacle, or on the house's side on a house segment.
    static void GenerateCoinsAndStars(RoadGenerator& road, Transform& coinHolder, Transform& starHolder);

private:
    // One try of a tree or rock near base (the point at its distance from the road edge); true when placed.
    static bool TryRoadsideObject(RoadGenerator& road, glm::vec3 base, bool nearest, bool avoidLayer22,
                                  Transform& treeHolder, Transform& rockHolder);
};
