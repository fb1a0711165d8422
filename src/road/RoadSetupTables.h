#pragma once
// The road generator's set-up as data: what each road kind sets at each difficulty, what each landscape
// builds with, and how many objects each pool starts with. RoadGenerator::Initial reads these.

#include "state/Biome.h"
#include "state/RoadType.h"

namespace RoadSetupTables {
// A setting a road kind leaves as the generator has it.
inline constexpr int kKeep = -1;

// What a road kind sets at one difficulty.
struct RoadKindSettings {
    float segmentWidth;      // width of the road surface in metres
    int lamppostInterval;    // one lamppost every lamppostInterval + 1 steps
    int trafficCarChance;    // percent chance to send a traffic car
    int maxTrafficPerLane;   // most traffic cars per direction at once
    int obstacleInterval;    // steps of the obstacle rhythm
    int obstacleMinInterval; // fewest steps between two obstacles
    int obstacleChance;      // percent chance of an obstacle once the interval has passed
};

// By road kind (OneWay, TwoWay, FourWay) and difficulty (any other, 1, 2, 3). One-way roads set only their
// width; four-way roads have no obstacles of their own.
inline constexpr RoadKindSettings kRoadKinds[3][4] = {
    {
        {5, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
        {5, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
        {5, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
        {5, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
    },
    {
        {10, kKeep, 10, 1, 100, 80, 5},
        {10, kKeep, 10, 1, 100, 70, 5},
        {10, kKeep, 20, 3, 80, 20, 20},
        {10, kKeep, 20, 3, 40, 5, 50},
    },
    {
        {20, 8, 25, kKeep, kKeep, kKeep, kKeep},
        {20, 8, 25, kKeep, kKeep, kKeep, kKeep},
        {20, 8, 40, kKeep, kKeep, kKeep, kKeep},
        {20, 8, 55, kKeep, kKeep, kKeep, kKeep},
    },
};

// The row of a road kind at a mission's difficulty.
constexpr const RoadKindSettings& RoadKind(RoadType kind, int difficulty) {
    const int column = difficulty >= 1 && difficulty <= 3 ? difficulty : 0;
    return kRoadKinds[static_cast<int>(kind)][column];
}

// What a landscape builds with.
struct BiomeSettings {
    const char*
        oneWaySegment; // the road segment of one-way roads (the others share "Meshes/RoadSegmentTwoWay")
    const char* verge; // the verge beside the road
    bool mixedTrees;   // each tree drawn from the two kinds (one in five of the first), not one for the run
    int externalObjectsChance; // percent chance of a tree or rock try, or kKeep
    int billboards;            // billboards made up front
};

// By landscape (Grass, Desert, Winter).
inline constexpr BiomeSettings kBiomes[3] = {
    {"Meshes/RoadSegmentOneWayGrass", "Meshes/Roadside_grass", false, kKeep, 0},
    {"Meshes/RoadSegmentOneWayDesert", "Meshes/Roadside_desert", true, 5, 10},
    {"Meshes/RoadSegmentOneWayWinter", "Meshes/Roadside_winter", false, kKeep, 0},
};

// The road segment of the roads that are not one-way.
inline constexpr const char* kSharedSegment = "Meshes/RoadSegmentTwoWay";

// The settings of a landscape.
constexpr const BiomeSettings& ForBiome(Biome biome) {
    return kBiomes[static_cast<int>(biome)];
}

// Objects each pool starts with; a pool that runs dry makes more from its template.
struct PoolSizes {
    int trees, rocks, roads, verges, markings, lampposts, trafficCars, coins, stars, roadSigns, roadDamage,
        repairSigns, fallenTrees, obstacleRocks;
};
inline constexpr PoolSizes kPools{2000, 100, 50, 100, 100, 50, 50, 100, 100, 25, 25, 25, 25, 25};
} // namespace RoadSetupTables
