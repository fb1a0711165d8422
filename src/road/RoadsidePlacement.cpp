/*
 * Scatters trees and rocks beside a road segment and lays lines of coins or stars on its lanes.
 * The two tree routines walk outward from each step's road edge and leave every single try to
 * TryRoadsideObject, which rolls the dice, probes the ground with rays and places the object. One
 * routine spreads the work over frames, the other finishes in one call. Pickups follow the lane
 * points of the newest segment and depend on the generator's obstacle and house flags, so those
 * must be set beforehand.
 */
#include "road/RoadsidePlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"
#include "race/PickupScript.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "terrain/TerrainGenerator.h"

namespace {

constexpr int kObjectsLayer22 = 22;

// Turns a layer number into a one-bit ray mask, for example layer 3 into 8. The layer must be
// between 0 and 31.
uint32_t LayerBit(int layer) {
    return 1u << static_cast<uint32_t>(layer);
}

} // namespace

bool RoadsidePlacement::TryRoadsideObject(RoadGenerator& road, glm::vec3 base, bool nearest,
                                          bool avoidLayer22, Transform& treeHolder, Transform& rockHolder) {
    // Rolling first means a failed try costs no rays. A chance of 30 lets the rolls 0 to 29
    // through.
    if (Random::Range(0, 101) >= road.externalObjectsChance) return false;
    // Spread the trees a little so they do not stand in rows; the nearest ones stay close to their place.
    const glm::vec3 jitter = Random::onUnitSphere();
    const float spread = Random::Range(0.0f, nearest ? 1.0f : 5.0f);
    base += glm::vec3(jitter.x, 0, jitter.z) * spread;

    // Both rays drop from height 100 at the shifted point, so the checks apply to the final place
    // and not to the original base.
    const glm::vec3 from(base.x, 100, base.z);
    const glm::vec3 down(0, -200, 0);
    RaycastHit ground;
    const int terrainLayer = road.terrainGenerator ? road.terrainGenerator->terrainLayer : 12;
    // Without terrain under the point there is no height to stand on, so the try ends.
    if (!Physics::Raycast(from, down, ground, Mathf::Infinity, LayerBit(terrainLayer))) return false;
    uint32_t blocking = LayerBit(road.roadLayer);
    if (avoidLayer22) blocking |= LayerBit(kObjectsLayer22);
    // Anything on a blocking layer in the same column rejects the place, which keeps objects off
    // the road where it bends back towards them.
    if (Physics::Raycast(from, down, Mathf::Infinity, blocking)) return false;

    const glm::vec3 position(base.x, ground.point.y, base.z);
    if (Random::Range(0, 101) < road.externalObjectsRockChance) {
        GameObject& rock = road.TakeFromPool(road.unusedRockArray, road.rockObject, position);
        // Separate variables fix the order of the draws; C++ leaves the evaluation order of
        // function arguments open.
        const auto x = static_cast<float>(Random::Range(1, 160));
        const auto y = static_cast<float>(Random::Range(1, 360));
        const auto z = static_cast<float>(Random::Range(1, 360));
        rock.transform().SetRotation(Quat::Euler(x, y, z));
        const float sx = Random::Range(0.5f, 1.5f);
        const float sy = Random::Range(0.5f, 1.5f);
        const float sz = Random::Range(0.5f, 1.5f);
        rock.transform().SetLocalScale({sx, sy, sz});
        rock.transform().SetParent(&rockHolder, true);
    } else {
        GameObject* tree;
        // A pooled tree is reused whatever its kind. The desert choice is made only when the pool
        // is empty, and then takes treeTypesDesert[1] four times in five.
        if (!road.unusedTreesArray.empty()) {
            tree = &road.TakeFromPool(road.unusedTreesArray, road.treeObject, position);
        } else {
            const Template* source = road.treeObject;
            if (road.biome == Biome::Desert)
                source = Random::Range(0, 5) != 0 ? road.treeTypesDesert[1] : road.treeTypesDesert[0];
            tree = &RoadGenerator::Create(source, position);
        }
        // A slight tilt of up to 8 degrees about x and z, with a free turn about y.
        const auto x = static_cast<float>(Random::Range(-8, 8));
        const auto y = static_cast<float>(Random::Range(1, 360));
        const auto z = static_cast<float>(Random::Range(-8, 8));
        tree->transform().SetRotation(Quat::Euler(x, y, z));
        tree->transform().SetParent(&treeHolder, true);
    }
    return true;
}

// The point lists are taken by value because the sequence goes on after the caller's own lists may
// be gone. The road is only a reference and must outlive the sequence.
Sequence RoadsidePlacement::GenerateTreesSequence(RoadGenerator& road, std::vector<glm::vec3> firstPoints,
                                                  std::vector<glm::vec3> secondPoints,
                                                  Ref<Transform> treeHolder, Ref<Transform> rockHolder,
                                                  float side) {
    int delay = 0;
    for (size_t i = 0; i < firstPoints.size(); ++i) {
        const glm::vec3 first = firstPoints[i], second = secondPoints[i];
        const glm::vec3 outLeft = Vec::Normalized(first - second);
        for (int t = road.externalObjectsNearPoint; t < road.externalObjectsOutPoint; t += 10) {
            // Only placed objects count, and the count carries over from step to step. After three
            // of them the work pauses until the next frame, while failed tries do not bring the
            // pause closer.
            if (delay > 2) {
                delay = 0;
                co_await Wait::Frame();
            }
            // The holders may have gone away during a wait, so they are tested before they are
            // dereferenced.
            if (!treeHolder || !rockHolder) co_return;
            const auto d = static_cast<float>(t);
            // outLeft points from the right edge to the left one, so the right side subtracts it.
            // With a near point of 10 and an out point of 40, the distances are 10, 20 and 30.
            const glm::vec3 base = side > 0 ? second - outLeft * d : first + outLeft * d;
            if (TryRoadsideObject(road, base, t == road.externalObjectsNearPoint, false, *treeHolder,
                                  *rockHolder))
                delay += 1;
        }
    }
}

// Never waits, so it needs no holder checks and ignores whether a try succeeded. secondPoints must
// be at least as long as firstPoints.
void RoadsidePlacement::GenerateTrees(RoadGenerator& road, const std::vector<glm::vec3>& firstPoints,
                                      const std::vector<glm::vec3>& secondPoints, Transform& treeHolder,
                                      Transform& rockHolder, float side) {
    for (size_t i = 0; i < firstPoints.size(); ++i) {
        const glm::vec3 first = firstPoints[i], second = secondPoints[i];
        const glm::vec3 outLeft = Vec::Normalized(first - second);
        for (int t = road.externalObjectsNearPoint; t < road.externalObjectsOutPoint; t += 10) {
            const auto d = static_cast<float>(t);
            const glm::vec3 base = side > 0 ? second - outLeft * d : first + outLeft * d;
            TryRoadsideObject(road, base, t == road.externalObjectsNearPoint, true, treeHolder, rockHolder);
        }
    }
}

void RoadsidePlacement::GenerateCoinsAndStars(RoadGenerator& road, Transform& coinHolder,
                                              Transform& starHolder) {
    const int d = Random::Range(0, 101);
    bool coins;
    // One roll serves both kinds, so starSpawnChance is a running total: with 7 and 14, rolls 0 to
    // 6 give coins and 7 to 13 give stars.
    if (d < road.coinSpawnChance)
        coins = true;
    else if (d < road.starSpawnChance)
        coins = false;
    else
        return;

    // Lanes 3 and 4 are the inner ones, whose points are filled only on four-way roads, so other
    // roads draw just 1 or 2.
    const int drawn = Random::Range(1, road.roadType == RoadType::FourWay ? 5 : 3);
    int lane;
    // An obstacle on one side forces the opposite outer lane, and obstacles on both sides give 0,
    // meaning no pickups.
    if (road.leftObstacleGenerated)
        lane = road.rightObstacleGenerated ? 0 : 1;
    else
        lane = road.rightObstacleGenerated ? 2 : drawn;
    // On a house segment the pickups lead to the house's side of the road.
    if (road.nowPutTargetHouse) {
        // This comes after the obstacle choice and overrides it, even a lane of 0.
        if (road.lastTargetHouseSide == 1) lane = 1;
        if (road.lastTargetHouseSide == -1) lane = 2;
    }
    if (lane == 0) return;

    // The list must not be empty, and the newest segment must already have its lane points.
    const RoadSegmentScript& segment = *road.RoadSegmentList.back();
    const std::vector<glm::vec3>* points = nullptr;
    switch (lane) {
    case 1:
        points = &segment.forwardLanes1;
        // The outer lanes record their side and start a count of 5 segments; the inner lanes leave
        // both untouched.
        road.rightBonusesGenerated = true;
        road.waitingSegmentsAfterRightBonuses = 5;
        break;
    case 2:
        points = &segment.backwardLanes1;
        road.leftBonusesGenerated = true;
        road.waitingSegmentsAfterLeftBonuses = 5;
        break;
    case 3:
        points = &segment.forwardLanes2;
        break;
    default:
        points = &segment.backwardLanes2;
        break;
    }

    // The upper bound is exclusive, so on lanes of more than three points k stays inside the
    // array. The line starts at the segment's first point.
    const int count = Random::Range(3, static_cast<int>(points->size()));
    std::deque<Ref<GameObject>>& pool = coins ? road.unusedCoinsArray : road.unusedStarsArray;
    const Template* source = coins ? road.coinObject : road.starObject;
    Transform& holder = coins ? coinHolder : starHolder;
    for (int k = 0; k < count; ++k) {
        GameObject& pickup = road.TakeFromPool(pool, source, (*points)[static_cast<size_t>(k)]);
        pickup.transform().SetParent(&holder, true);
        // Runs for reused pickups as well as new ones, after they have been placed; a pickup
        // without the script is left as it is.
        if (PickupScript* script = pickup.GetComponentInChildren<PickupScript>(true)) script->Instantiate();
    }
}
