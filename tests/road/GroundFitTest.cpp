#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/physics/Physics.h"
#include "road/GroundFit.h"
#include "road/RaceWorldFixture.h"

namespace {

using GroundFitTest = RaceWorldTest;

// How a piece of furniture meets the ground at the points it stands on: how deep the ground covers its feet
// (sunk), and the largest gap under a foot (the low side of a slope).
struct Footing {
    float sunk = 0, gap = 0, sunkAtRoadLevel = 0;
    bool measured = false;
};

Footing Measure(const Transform& object, const std::vector<glm::vec3>& feet) {
    Footing f;
    f.sunk = f.gap = f.sunkAtRoadLevel = -1000;
    for (const glm::vec3& foot : feet) {
        const glm::vec3 at = object.TransformPoint(foot);
        float ground = 0;
        if (!GroundFit::GroundUnder(at, ground)) continue;
        f.measured = true;
        f.sunk = std::max(f.sunk, ground - at.y);
        f.gap = std::max(f.gap, at.y - ground);
        // Where it stood before it was fitted: at the road's level, height 0.
        f.sunkAtRoadLevel = std::max(f.sunkAtRoadLevel, ground);
    }
    return f;
}

// The children of a holder of every finished segment.
std::vector<Transform*> InHolders(const RoadGenerator& road, const char* holder) {
    std::vector<Transform*> found;
    for (const Ref<Transform>& segment : road.boardHoldersList)
        if (Transform* h = segment->Find(holder))
            for (Transform* object : h->children())
                found.push_back(object);
    return found;
}

TEST_F(GroundFitTest, BillboardsAndFallenTreesStandOnTheSlopesBesideTheRoad) {
    struct Kind {
        const char* holder;
        float sunk, gap, slopes;
    };
    // Billboard posts reach 3 m into the ground; a fallen tree's root plate stands within 0.4 m of the ground
    // under each of its points. Slopes: how deep the ground covered some of them at the road's level.
    const Kind billboards{"billboardHolder", 0.05f, 3.05f, 2.0f},
        trees{"roadObstacleTreeHolder", 0.1f, 0.5f, 0.25f};
    struct Case {
        RoadType roadType;
        Biome biome;
        Kind kind;
    };
    for (const Case c :
         {Case{RoadType::TwoWay, Biome::Desert, billboards}, Case{RoadType::TwoWay, Biome::Desert, trees}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.roadType)) + " " + c.kind.holder);
        TearDown();
        SetUp();
        // A road with many obstacles, where an obstacle and (in the desert) a billboard may come at every
        // step.
        StartRun({.roadType = c.roadType,
                  .biome = c.biome,
                  .tofu = 4,
                  .length = 1700,
                  .obstacles = true,
                  .difficulty = 3});
        StartInitialTrack();
        ASSERT_TRUE(RunUntil([&] {
            road->billboardInterval = std::max(road->billboardInterval, 300);
            road->roadDamageInterval = std::max(road->roadDamageInterval, 1000);
            return road->RoadSegmentList.size() >= 34;
        }));
        float worstBefore = 0, worstAfter = 0;
        int count = 0;
        for (Transform* object : InHolders(*road, c.kind.holder)) {
            GroundFit* fit = object->GetComponent<GroundFit>();
            ASSERT_NE(fit, nullptr);
            const Footing f = Measure(*object, fit->feet);
            if (!f.measured) continue;
            ++count;
            worstBefore = std::max(worstBefore, f.sunkAtRoadLevel);
            worstAfter = std::max(worstAfter, f.sunk);
            EXPECT_LE(f.sunk, c.kind.sunk);
            EXPECT_LE(f.gap, c.kind.gap);
            if (fit->hasTip) {
                // The crown rests on the road or the ground under it.
                const glm::vec3 tip = object->TransformPoint(fit->tip);
                float ground = 0;
                ASSERT_TRUE(GroundFit::GroundUnder(tip, ground));
                EXPECT_NEAR(tip.y, ground, 0.25f);
            }
        }
        std::printf("road %d %s: %d, deepest sunk at the road's level %.2f m, fitted %.2f m\n",
                    static_cast<int>(c.roadType), c.kind.holder, count, worstBefore, worstAfter);
        EXPECT_GE(count, 3);
        // The road's slopes do reach over the furniture's feet here.
        EXPECT_GT(worstBefore, c.kind.slopes);
    }
}

} // namespace
