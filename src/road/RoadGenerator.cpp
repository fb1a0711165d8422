/*
 * Builds an endless-looking road segment by segment ahead of the car, hands passed segments back
 * to object pools, and ends the run with a finish line. Initial fills the pools and sets the first
 * cross-section, so it has to run before any segment is built. Each segment then passes through
 * BeginSegment, BuildStep per step, FinishSegmentMeshes and AppendSegment, either at once
 * (GenerateSegment) or spread over frames (GenerateSegmentSequence). All of them share the last
 * cross-section, the heading and the step counters, so segments must be built strictly one after
 * another. RealtimeGenerator drives the streaming until the last target house is counted, while
 * TrafficGenerator runs beside it and reads the finished segments.
 */
#include "road/RoadGenerator.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Animator.h"
#include "race/DropPoint.h"
#include "race/RaceContext.h"
#include "race/TrafficCarScript.h"
#include "road/RoadFurniture.h"
#include "road/RoadSegmentBuilder.h"
#include "road/RoadSegmentScript.h"
#include "road/RoadSetupTables.h"
#include "road/RoadsidePlacement.h"
#include "terrain/TerrainGenerator.h"

namespace {

// Length of the straight segments and of house segments, in steps.
constexpr int kStraightSegmentLength = 15;

// The order is fixed: entry 0 is the parent holder and entry h becomes its child h - 1.
// RecycleOldestSegment matches children to pools by that number alone, so a new or moved name
// needs the same change in its pool table and in its child numbers.
const char* const kHolderNames[] = {
    "roadHolder",
    "treeHolder",
    "roadSegmentHolder",
    "roadMarkingHolder",
    "roadSideHolder",
    "lamppostHolder",
    "rockHolder",
    "coinHolder",
    "starHolder",
    "roadSignHolder",
    "billboardHolder",
    "roadDamageHolder",
    "roadRepairSignHolder",
    "roadObstacleTreeHolder",
    "roadObstacleRockHolder",
};

glm::quat Yaw(float degrees) {
    return Quat::AngleAxis(degrees, Vec::up);
}

// A template from a list of choices drawn at random; a list with no choice is a scene set-up error.
const Template* Choose(const std::vector<const Template*>& choices, const char* what) {
    // The check also protects the draw below it: the upper bound of the integer Random::Range is
    // exclusive, so an empty list would leave no valid index.
    if (choices.empty()) throw std::invalid_argument(std::string("RoadGenerator: no templates in ") + what);
    return choices[static_cast<size_t>(Random::Range(0, static_cast<int>(choices.size())))];
}

// Run on coins and stars as they go back to their pools; the search includes inactive children, so
// a pickup that is already hidden is handled too.
void SwitchOffAnimator(GameObject& pickup) {
    if (auto* animator = pickup.GetComponentInChildren<Animator>(true)) animator->SetEnabled(false);
}

// Road signs and repair signs are hidden as soon as they are pooled, unlike the other pooled
// objects, which stay visible where they stood. TakeFromPool switches them on again.
void Deactivate(GameObject& sign) {
    sign.SetActive(false);
}

} // namespace

// Puts back the values that are shared between runs. Initial later overwrites segmentWidth with
// the road kind's width.
void RoadGenerator::ResetStatics() {
    segmentWidth = 10;
    roadsideWidth = 2;
    debugRoadSegmentLength.clear();
    debugRoadSegmentAngle.clear();
}

// Draws the next segment's turn and length and advances the house counter. It reads the heading
// and the number of houses placed so far, so the previous segment must be completely built before
// it is called.
RoadGenerator::SegmentLayout RoadGenerator::LayOutNextSegment() {
    const int sign = 2 * Random::Range(0, 2) - 1;
    float angle = Random::Range(roadSegmentMinAngle, roadSegmentMaxAngle) * static_cast<float>(sign);

    // A turn that would carry the heading past its limits is either mirrored or cut to end on the limit.
    const float up = roadTotalMaxAngle - roadSegmentCurrentAngle;
    const float low = roadTotalMinAngle - roadSegmentCurrentAngle;
    // With a heading of 40, a maximum of 60 and a drawn turn of 30, up is 20 and the turn is too
    // large: half the time it becomes -30, otherwise 20, which ends exactly on 60.
    if (angle > up || angle < low) {
        const bool overUp = angle > up;
        angle = Random::Range(0, 2) == 1 ? -angle : (overUp ? up : low);
    }

    int length;
    if (targetHouseNum >= targetHouseInterval && targetHouseGeneratedCount < targetHouseTotalCount) {
        // A house stands on a straight stretch: the house segment turns the road back to heading 0.
        nowPutTargetHouse = true;
        // Subtracting the interval instead of setting the counter to 0 keeps the overshoot, so
        // late houses don't push the following ones further back. With an interval of 100 and a
        // counter of 112, 12 steps carry over, and this segment's 15 make it 27.
        targetHouseNum -= targetHouseInterval;
        length = kStraightSegmentLength;
        angle = -roadSegmentCurrentAngle;
    } else {
        // The upper bound is exclusive, so the longest segment drawn here has maxSegmentLength - 1
        // steps.
        length = Random::Range(minSegmentLength, maxSegmentLength);
    }
    targetHouseNum += length;
    return {angle, length};
}

// Lays the starting edge across z = -50, with the left road edge at x = 0. Each verge has four
// points from the road edge outwards; a roadsideWidth of 2 puts them 0, 0.67, 1.33 and 2 m out. It
// uses segmentWidth, so Initial calls it after the road kind's width is set.
void RoadGenerator::SetFirstCrossSection() {
    const float w = roadsideWidth;
    const float right = segmentWidth;
    roadLastVerticeLeft = {0, -50};
    roadLastVerticeRight = {right, -50};
    for (int k = 0; k < 4; ++k) {
        const float out = w * static_cast<float>(k) / 3;
        roadsideLastVerticecLeft[k] = {-out, roadYPosition, -50};
        roadsideLastVerticecRight[k] = {right + out, roadYPosition, -50};
    }
}

// Recycling removes entries from the front of the list, so a segment's position drifts away from
// its lasting segmentIndex and has to be searched for. The result holds only until the next
// recycling; -1 means the segment is not built yet or already gone.
int RoadGenerator::GetRoadSegmentIdByIndex(int index) const {
    for (size_t i = 0; i < RoadSegmentList.size(); ++i)
        if (RoadSegmentList[i] && RoadSegmentList[i]->segmentIndex == index) return static_cast<int>(i);
    return -1;
}

// Position 0 stands for no finish placed yet. The pair is the segment's place in RoadSegmentList
// and the point index on its centre lane, as set by PlaceFinishLine.
std::optional<std::array<int, 2>> RoadGenerator::GetFinishPosition() const {
    if (finishSegmentId == 0) return std::nullopt;
    return std::array<int, 2>{finishSegmentId, finishSegmentCenterIndex};
}

// --- Set-up ---

void RoadGenerator::Initial() {
    const int i = VarKeeper::GetCurrentMission();
    VarKeeper::Mission mission;
    mission.Obstacle = VarKeeper::GetMissionObstacle(i);
    mission.Traffic = VarKeeper::GetMissionTraffic(i);
    mission.TofuRequired = VarKeeper::GetMissionRequiredTofu(i);
    mission.TrackDifficulty = VarKeeper::GetMissionTrackDifficulty(i);
    Initial(mission);
}

// Resets the counters, reads the road kind and landscape, and creates the pooled objects up front,
// so that building the road later mostly moves existing objects. The settings come first because
// widths, templates and pool contents depend on them.
void RoadGenerator::Initial(const VarKeeper::Mission& mission) {
    lastTargetHouseSide = 0;
    waitingSegmentsAfterLeftObstacle = waitingSegmentsAfterRightObstacle = 0;
    waitingSegmentsAfterLeftBonuses = waitingSegmentsAfterRightBonuses = 0;
    targetHouseGeneratedCount = 0;
    debugRoadSegmentLength.clear();
    debugRoadSegmentAngle.clear();

    generateRoadObstacle = mission.Obstacle;
    generateTraffic = mission.Traffic;
    // This count divides the track: a raceLength of 1010 with 4 boxes gives a house interval of
    // (1010 - 10) / 4 = 250 steps, rounded down when it doesn't divide evenly.
    targetHouseTotalCount = mission.TofuRequired;
    // Every mission asks for at least one box; the last house stands about 10 steps before the track's end.
    targetHouseInterval = (RaceContext::raceLength - 10) / targetHouseTotalCount;

    // The line waits at its parked position until PlaceFinishLine moves it onto the road.
    finishLine = Create(finishLineObject, kParkedFinishPosition);
    biome = RaceContext::GetBiome();
    roadType = RaceContext::GetRoadType();

    // The road kind's width, lampposts, traffic and obstacles at the mission's difficulty.
    const RoadSetupTables::RoadKindSettings& kind =
        RoadSetupTables::RoadKind(roadType, mission.TrackDifficulty);
    segmentWidth = kind.segmentWidth;
    // A table entry of kKeep leaves the value the field already has, so a road kind overrides only
    // what it needs to.
    auto set = [](int& field, int value) {
        if (value != RoadSetupTables::kKeep) field = value;
    };
    set(lamppostInterval, kind.lamppostInterval);
    set(trafficCarChance, kind.trafficCarChance);
    set(maxTrafficPerLane, kind.maxTrafficPerLane);
    set(obstacleInterval, kind.obstacleInterval);
    set(obstacleMinInterval, kind.obstacleMinInterval);
    set(obstacleChance, kind.obstacleChance);

    terrainGenerator = GetComponent<TerrainGenerator>();
    lamppostObject = &Resources::Load("Meshes/RoadObjects/Lamppost");
    roadMarkingObject = &Resources::Load("Meshes/RoadMarking");
    boardHoldersList.clear();

    // The landscape's houses for the road kind, its road segment and verge.
    const bool oneWay = roadType == RoadType::OneWay;
    const RoadSetupTables::BiomeSettings& land = RoadSetupTables::ForBiome(biome);
    using Templates = std::vector<const Template*> RoadGenerator::*;
    // Rows are picked by the numeric value of the biome and columns by one-way or not, so the rows
    // must stay in the order of the Biome values.
    constexpr Templates kHouses[3][2] = {
        {&RoadGenerator::targetHouseOneWayGrassTypes, &RoadGenerator::targetHouseGrassTypes},
        {&RoadGenerator::targetHouseOneWayDesertTypes, &RoadGenerator::targetHouseDesertTypes},
        {&RoadGenerator::targetHouseOneWayWinterTypes, &RoadGenerator::targetHouseWinterTypes},
    };
    const std::vector<const Template*>* houses = &(this->*kHouses[static_cast<int>(biome)][oneWay ? 0 : 1]);
    const char* segmentPath = oneWay ? land.oneWaySegment : RoadSetupTables::kSharedSegment;
    const char* vergePath = land.verge;
    // Four-way roads have no houses of their own: none are made, and the run ends after the stretch the
    // houses would have spanned (see PutTargetHouse).
    if (roadType != RoadType::FourWay) {
        for (int h = 0; h < targetHouseTotalCount; ++h) {
            GameObject& house =
                Create(Choose(*houses, "the target-house list of this road kind"), kParkedHousePosition);
            // Houses are later taken from the front of this queue, in creation order. Drop point i
            // therefore belongs to the i-th house placed, which is what DisableTargetHouse relies
            // on.
            unusedTargetHouseArray.emplace_back(house);
            generatedTargetHouseDropPoint.emplace_back(house.GetComponentInChildren<DropPoint>(true));
        }
    }
    roadSegmentObject = &Resources::Load(segmentPath);
    roadsideObject = &Resources::Load(vergePath);

    const RoadSetupTables::PoolSizes& pools = RoadSetupTables::kPools;
    // A mixed landscape draws a template per tree, on average four of treeTypesDesert[1] to one of
    // treeTypesDesert[0]. The others draw one template for the whole run.
    if (land.mixedTrees) {
        for (int t = 0; t < pools.trees; ++t)
            unusedTreesArray.emplace_back(Park(
                Create(Random::Range(0, 5) != 0 ? treeTypesDesert[1] : treeTypesDesert[0], kParkedPosition)));
    } else {
        const std::vector<const Template*>& trees = biome == Biome::Grass ? treeTypes : treeTypesWinter;
        // The draw is between entries 0 and 1, so both lists need at least two templates.
        treeObject = trees[static_cast<size_t>(Random::Range(0, 2))];
        for (int t = 0; t < pools.trees; ++t)
            unusedTreesArray.emplace_back(Park(Create(treeObject, kParkedPosition)));
    }
    if (land.externalObjectsChance != RoadSetupTables::kKeep)
        externalObjectsChance = land.externalObjectsChance;
    for (int b = 0; b < land.billboards; ++b)
        unusedBillboardsArray.emplace_back(Park(Create(billboardObject, kParkedPosition)));

    // Only objects created at the parked position are switched off. Roads, verges and markings are
    // created at the origin and stay active while they wait in their pools.
    auto fill = [](std::deque<Ref<GameObject>>& pool, int count, const Template* source, glm::vec3 at) {
        for (int k = 0; k < count; ++k) {
            GameObject& object = Create(source, at);
            pool.emplace_back(at == kParkedPosition ? Park(object) : object);
        }
    };
    fill(unusedRockArray, pools.rocks, rockObject, kParkedPosition);
    fill(unusedRoadArray, pools.roads, roadSegmentObject, Vec::zero);
    fill(unusedRoadSideArray, pools.verges, roadsideObject, Vec::zero);
    fill(unusedRoadMarkingArray, pools.markings, roadMarkingObject, Vec::zero);
    fill(unusedLamppostArray, pools.lampposts, lamppostObject, kParkedPosition);
    // A scene without traffic car templates simply sends no traffic.
    if (!trafficCars.empty())
        for (int k = 0; k < pools.trafficCars; ++k)
            unusedTrafficCarsArray.emplace_back(
                Park(Create(Choose(trafficCars, "trafficCars"), kParkedPosition)));
    fill(unusedCoinsArray, pools.coins, coinObject, kParkedPosition);
    fill(unusedStarsArray, pools.stars, starObject, kParkedPosition);
    for (int k = 0; k < pools.roadSigns; ++k)
        unusedRoadSignsArray.emplace_back(Park(Create(Choose(roadSigns, "roadSigns"), kParkedPosition)));
    for (int k = 0; k < pools.roadDamage; ++k) {
        GameObject& patch = Create(roadDamageObject, kParkedPosition);
        // About half the patches get a random turn in whole degrees once, here. Taking such a
        // patch with keepRotation preserves that turn.
        if (Random::Range(0, 2) == 1)
            patch.transform().SetRotation(Yaw(static_cast<float>(Random::Range(0, 360))));
        unusedRoadDamageArray.emplace_back(Park(patch));
    }
    fill(unusedRoadRepairSignArray, pools.repairSigns, roadRepairSignObject, kParkedPosition);
    fill(unusedObstacleTreeArray, pools.fallenTrees, obstacleTreeObject, kParkedPosition);
    fill(unusedObstacleRockArray, pools.obstacleRocks, obstacleRockObject, kParkedPosition);

    segmentLength = 5;
    billboardInterval = Random::Range(0, 150);
    SetFirstCrossSection();
}

GameObject& RoadGenerator::Park(GameObject& object) {
    object.SetActive(false);
    return object;
}

// Stops a missing template with a clear message. Pools that run dry also create through here, so a
// template can be found missing in the middle of a run as well as at set-up.
GameObject& RoadGenerator::Create(const Template* source, glm::vec3 position) {
    if (!source)
        throw std::invalid_argument(
            "RoadGenerator: a template the road needs was not set on the scene object");
    return Instantiate(*source, position, Quat::identity);
}

// Hands out the object that has waited longest, moved into place before it is switched on. An
// empty pool is no error: a new object is created, and it joins the pool when its segment is
// recycled, so pools grow to what the road needs. keepRotation affects pooled objects only; a new
// one starts unrotated.
GameObject& RoadGenerator::TakeFromPool(std::deque<Ref<GameObject>>& pool, const Template* source,
                                        glm::vec3 position, bool keepRotation) {
    while (!pool.empty()) {
        Ref<GameObject> object = pool.front();
        pool.pop_front();
        // A reference whose object has been destroyed tests false; it is dropped from the pool and
        // the next one is tried.
        if (!object) continue;
        if (keepRotation)
            object->transform().SetPosition(position);
        else
            object->transform().SetPositionAndRotation(position, Quat::identity);
        if (!object->activeSelf()) object->SetActive(true);
        return *object;
    }
    return Create(source, position);
}

// --- Road building ---

void RoadGenerator::GenerateRoad(int segments, bool straight) {
    (void)straight; // the start of the road is always straight
    // Builds the opening stretch within one call. Its steps count towards the first house (3
    // segments add 45) but not towards currentRaceGenLength, so track positions are measured from
    // the first streamed segment that isn't forced straight.
    for (int i = 0; i < segments; ++i) {
        GenerateSegment(0, kStraightSegmentLength);
        targetHouseNum += kStraightSegmentLength;
    }
}

Sequence RoadGenerator::GenerateRoadSequence(int segments, bool straight) {
    for (int i = 0; i < segments; ++i) {
        if (straight) {
            // LayOutNextSegment adds the length to the house counter itself; the straight branch
            // bypasses it and has to do so here.
            targetHouseNum += kStraightSegmentLength;
            co_await GenerateSegmentSequence(0, kStraightSegmentLength);
        } else {
            const SegmentLayout layout = LayOutNextSegment();
            co_await GenerateSegmentSequence(layout.angle, layout.length);
            // Added only after the segment is complete, so while it is being built the value is
            // still the track length at its start. BeginSegment and the house position in
            // BuildStep depend on that.
            currentRaceGenLength += layout.length;
        }
    }
}

// Takes a road and two verges from the pools and creates fresh holders for the segment. The
// streamed flag separates the road built during the run, which counts down the obstacle and pickup
// pauses, from the opening stretch.
RoadGenerator::SegmentObjects RoadGenerator::BeginSegment(float angle, int length, bool streamed) {
    debugRoadSegmentLength.push_back(length);
    debugRoadSegmentAngle.push_back(angle);

    if (streamed) {
        // A countdown below 0 clears its flag; one above 0 counts the new segment's steps down. One that
        // lands exactly on 0 keeps its flag until a new obstacle or pickup on that side starts it again.
        auto countDown = [length](int& waiting, bool& flag) {
            // With a countdown of 30 and segments of 20 steps, the value goes to 10, then -10, and
            // the third segment clears the flag. The side thus stays blocked for one segment more
            // than the count alone suggests.
            if (waiting < 0) {
                flag = false;
                waiting = 0;
            }
            if (waiting > 0) waiting -= length;
        };
        countDown(waitingSegmentsAfterLeftObstacle, leftObstacleGenerated);
        countDown(waitingSegmentsAfterRightObstacle, rightObstacleGenerated);
        countDown(waitingSegmentsAfterLeftBonuses, leftBonusesGenerated);
        countDown(waitingSegmentsAfterRightBonuses, rightBonusesGenerated);
    } else {
        leftObstacleGenerated = rightObstacleGenerated = false;
    }
    currentRoadSegmentId += 1;

    SegmentObjects objects;
    for (int h = 0; h < kHolderCount; ++h)
        objects.holders[static_cast<size_t>(h)] = GameObject::Create(kHolderNames[h]).transform();
    // Parenting in index order gives each holder the child number that RecycleOldestSegment
    // expects.
    Transform& roadHolder = objects.holder(kRoadHolder);
    for (int h = 1; h < kHolderCount; ++h)
        objects.holders[static_cast<size_t>(h)]->SetParent(&roadHolder, true);
    // Moved while the holders are still empty. Objects parented afterwards keep their world
    // position, so the road and verges remain at the origin they were taken out to.
    roadHolder.SetPosition({roadLastVerticeLeft[0], 0, roadLastVerticeLeft[1]});

    GameObject& road = TakeFromPool(unusedRoadArray, roadSegmentObject, Vec::zero);
    objects.road = road;
    objects.record = road.GetComponent<RoadSegmentScript>();
    objects.record->Initial(length, currentRoadSegmentId, currentRaceGenLength);
    road.transform().SetParent(&objects.holder(kRoadSegmentHolder), true);

    for (Ref<GameObject>* verge : {&objects.vergeLeft, &objects.vergeRight}) {
        GameObject& side = TakeFromPool(unusedRoadSideArray, roadsideObject, Vec::zero);
        side.transform().SetParent(&objects.holder(kRoadSideHolder), true);
        *verge = side;
    }
    return objects;
}

// Extends the road by one step and dresses it. The order matters: build.Step moves the
// cross-section and heading that the furniture reads, the ground is generated before anything is
// placed, and flattening under the road comes last.
void RoadGenerator::BuildStep(RoadSegmentBuilder& build, SegmentObjects& objects, int s, bool streamed) {
    build.Step(s, *objects.record);
    // Steps count from 1, so step 1 uses middle vertex 0, the point where the step begins.
    const glm::vec3 start = build.middleVertices()[static_cast<size_t>(s - 1)];
    const float heading = roadSegmentCurrentAngle;
    // The terrain generator is optional; without the component the road is built with no ground
    // work at all.
    if (terrainGenerator) terrainGenerator->GenerateGroundSegment(start);

    if (roadType != RoadType::OneWay) {
        RoadFurniture::GenerateLamppost(*this, objects.holder(kLamppostHolder), heading);
        if (biome == Biome::Desert)
            RoadFurniture::GenerateBillboard(*this, objects.holder(kBillboardHolder), heading);
    }
    // Segments with a turn of 0, such as the opening and the finish stretch, get no obstacles.
    if (generateRoadObstacle && build.angle() != 0)
        RoadFurniture::GenerateRoadObstacle(
            *this, objects.holder(kRoadDamageHolder), objects.holder(kRoadRepairSignHolder),
            objects.holder(kRoadObstacleTreeHolder), objects.holder(kRoadObstacleRockHolder), heading);
    // Has to follow the lampposts, because a sign is left out beside a lamppost of the same step.
    RoadFurniture::GenerateRoadSign(*this, objects.holder(kRoadSignHolder), heading);
    // A house segment of 15 steps places its house at step 15 / 2 = 7. The test matches one step
    // only, so the house is placed once.
    if (streamed && nowPutTargetHouse && s == build.length() / 2)
        PutTargetHouse(heading, s + currentRaceGenLength);
    if (terrainGenerator) terrainGenerator->FlattenTerrain(start, heading);
}

// Runs after the last step, when the vertices are complete. Rendering and collision share the same
// mesh, so what the car drives on matches what is seen. Side -1 is the left verge and 1 the right.
void RoadGenerator::FinishSegmentMeshes(RoadSegmentBuilder& build, SegmentObjects& objects) {
    std::shared_ptr<Mesh> roadMesh = build.MakeRoadMesh();
    objects.road->GetComponent<MeshFilter>()->SetMesh(roadMesh);
    objects.road->GetComponent<MeshCollider>()->SetSharedMesh(roadMesh);
    for (int side : {-1, 1}) {
        GameObject& verge = side < 0 ? *objects.vergeLeft : *objects.vergeRight;
        std::shared_ptr<Mesh> vergeMesh = build.MakeVergeMesh(side);
        verge.GetComponent<MeshFilter>()->SetMesh(vergeMesh);
        verge.GetComponent<MeshCollider>()->SetSharedMesh(vergeMesh);
    }
    if (roadType != RoadType::OneWay)
        RoadFurniture::GenerateRoadMarking(*this, objects.holder(kRoadMarkingHolder), build.middlePoints(),
                                           true, roadType == RoadType::FourWay);
}

// Comes last so that the streaming and traffic code find only finished segments in the list. The
// two lists grow and shrink together: the same position in both means the same segment. Segments
// with a turn of 0 get no coins or stars.
void RoadGenerator::AppendSegment(SegmentObjects& objects, float angle) {
    RoadSegmentList.push_back(objects.record);
    boardHoldersList.push_back(objects.holders[kRoadHolder]);
    if (angle != 0)
        RoadsidePlacement::GenerateCoinsAndStars(*this, objects.holder(kCoinHolder),
                                                 objects.holder(kStarHolder));
}

// Builds one step per frame to spread the work out. The build object lives in the suspended
// sequence, so the points it hands to the awaited calls stay valid. The terrain mesh is
// recalculated before the trees are placed, and objects are set on the ground after that.
Sequence RoadGenerator::GenerateSegmentSequence(float angle, int length) {
    SegmentObjects objects = BeginSegment(angle, length, true);
    RoadSegmentBuilder build(*this, angle, length);
    for (int s = 1; s <= length; ++s) {
        BuildStep(build, objects, s, true);
        co_await Wait::Frame();
    }
    FinishSegmentMeshes(build, objects);
    if (terrainGenerator) co_await terrainGenerator->RecalculateTerrainMeshSequence();
    co_await RoadsidePlacement::GenerateTreesSequence(*this, build.firstPoints(), build.secondPoints(),
                                                      objects.holders[kTreeHolder],
                                                      objects.holders[kRockHolder], 1);
    co_await RoadsidePlacement::GenerateTreesSequence(*this, build.firstPoints(), build.secondPoints(),
                                                      objects.holders[kTreeHolder],
                                                      objects.holders[kRockHolder], -1);
    if (terrainGenerator) co_await terrainGenerator->PutObjectsOnGroundSequence(build.middleVertices());
    if (terrainGenerator && !housePlotDropCenters.empty())
        co_await terrainGenerator->PutObjectsOnGroundSequence(std::move(housePlotDropCenters));
    // A vector that has been moved from holds unspecified contents, so it is cleared explicitly
    // before the next house adds its points.
    housePlotDropCenters.clear();
    RoadFurniture::FitToGround(*this);
    AppendSegment(objects, angle);
    // Cleared at the very end, since the flag must survive from LayOutNextSegment through all the
    // steps of this segment.
    nowPutTargetHouse = false;
}

// Follows the same order as GenerateSegmentSequence without waiting between steps; a change to one
// usually belongs in the other. Houses are placed only on streamed segments, so there are no house
// plots to settle here.
void RoadGenerator::GenerateSegment(float angle, int length) {
    SegmentObjects objects = BeginSegment(angle, length, false);
    RoadSegmentBuilder build(*this, angle, length);
    for (int s = 1; s <= length; ++s)
        BuildStep(build, objects, s, false);
    FinishSegmentMeshes(build, objects);
    if (terrainGenerator) terrainGenerator->RecalculateTerrainMesh();
    RoadsidePlacement::GenerateTrees(*this, build.firstPoints(), build.secondPoints(),
                                     objects.holder(kTreeHolder), objects.holder(kRockHolder), 1);
    RoadsidePlacement::GenerateTrees(*this, build.firstPoints(), build.secondPoints(),
                                     objects.holder(kTreeHolder), objects.holder(kRockHolder), -1);
    if (terrainGenerator) terrainGenerator->PutObjectsOnGround(build.middleVertices());
    RoadFurniture::FitToGround(*this);
    AppendSegment(objects, angle);
}

// --- Streaming ---

Sequence RoadGenerator::InitialTrackGenerator(Ref<Transform> car, std::function<int()> carSegment) {
    carTransform = car;
    carSegmentId = std::move(carSegment);
    // Traffic enters five segments ahead of the car, so a first batch is built before the traffic
    // starts. The other 25 then build alongside it, and RealtimeGenerator begins only when they
    // are done, so two builders never work on the road at once.
    co_await GenerateRoadSequence(5, false);
    if (generateTraffic) StartSequence(TrafficGenerator());
    co_await GenerateRoadSequence(25, false);
    StartSequence(RealtimeGenerator());
    co_await Wait::Frame();
}

// Recycles at most one segment and reports whether another should be built. With the car on
// segment 50, an oldest segment of 29 is recycled because 21 > 20; a newest segment of 79 asks for
// one more, while 80 does not. About 20 segments stay behind the car and 30 ahead.
bool RoadGenerator::RealtimePass(int carSegment, glm::vec3 carPosition) {
    if (RoadSegmentList.empty()) return true;
    const int first = RoadSegmentList.front()->segmentIndex;
    const int last = RoadSegmentList.back()->segmentIndex;
    if (carSegment - first > 20) {
        RecycleOldestSegment();
        if (terrainGenerator) terrainGenerator->DeleteFarSegment(carPosition, thresholdPositionToDelete);
    }
    return last - carSegment <= 29;
}

// Waits for each new segment before checking again. The loop ends through PutTargetHouse, which
// raises the count during a build, so on leaving it the last house's segment is complete.
Sequence RoadGenerator::RealtimeGenerator() {
    while (targetHouseGeneratedCount < targetHouseTotalCount) {
        co_await Wait::Frame();
        const int id = carSegmentId ? carSegmentId() : 0;
        const glm::vec3 position = carTransform ? carTransform->position() : Vec::zero;
        if (RealtimePass(id, position)) co_await GenerateRoadSequence(1, false);
    }
    // The finish gets a straight segment of its own. PlaceFinishLine reads the last list entry, so
    // it must run before the four further segments that carry the road on beyond the line.
    co_await GenerateRoadSequence(1, true);
    PlaceFinishLine();
    // Nothing is recycled after this, so the finish segment's list position stays valid.
    StartSequence(GenerateRoadSequence(4, true));
}

// Puts the line on the middle point of the newest segment, index 7 of 15 points for example, and
// turns it towards that segment's last point so that it faces along the road. The centre lane must
// not be empty.
void RoadGenerator::PlaceFinishLine() {
    const RoadSegmentScript& last = *RoadSegmentList.back();
    const int n = static_cast<int>(last.centerLane.size());
    const glm::vec3 middle = last.centerLane[static_cast<size_t>(n / 2)];
    if (finishLine) {
        Transform& line = finishLine->transform();
        line.SetPosition({middle.x, 5, middle.z});
        line.LookAt(last.centerLane.back());
    }
    finishSegmentId = static_cast<int>(RoadSegmentList.size()) - 1;
    finishSegmentCenterIndex = n / 2;
}

// Calls extra on each child, if given, and queues the child at the back of the pool. Detaching
// waits until the loop is over, as it changes the list being walked, but must come before the
// holder is destroyed, or the pooled objects would go with it.
void RoadGenerator::ReturnChildren(Transform& holder, std::deque<Ref<GameObject>>& pool,
                                   void (*extra)(GameObject&)) {
    for (Transform* child : holder.children()) {
        if (extra) extra(child->gameObject());
        pool.emplace_back(child->gameObject());
    }
    // The objects stay where they stand until a user takes them from the pool and moves them.
    holder.DetachChildren();
}

// Empties the oldest segment's holders into their pools, destroys the holders and drops the
// segment from both lists. Houses are not parented to these holders, so they are not recycled.
void RoadGenerator::RecycleOldestSegment() {
    if (boardHoldersList.empty()) return;
    Ref<Transform> oldest = boardHoldersList.front();
    if (oldest) {
        Transform& roadHolder = *oldest;
        // Listed in the order of kHolderNames without its first entry: child 0 holds trees, child
        // 1 the road, and so on to child 13 with the obstacle rocks.
        std::deque<Ref<GameObject>>* pools[] = {
            &unusedTreesArray,        &unusedRoadArray,         &unusedRoadMarkingArray,
            &unusedRoadSideArray,     &unusedLamppostArray,     &unusedRockArray,
            &unusedCoinsArray,        &unusedStarsArray,        &unusedRoadSignsArray,
            &unusedBillboardsArray,   &unusedRoadDamageArray,   &unusedRoadRepairSignArray,
            &unusedObstacleTreeArray, &unusedObstacleRockArray,
        };
        for (int child = 0; child < roadHolder.childCount() && child < 14; ++child) {
            void (*extra)(GameObject&) = nullptr;
            // Children 6 and 7 hold coins and stars, 8 and 11 road signs and repair signs.
            if (child == 6 || child == 7) extra = SwitchOffAnimator;
            if (child == 8 || child == 11) extra = Deactivate;
            ReturnChildren(roadHolder.GetChild(child), *pools[child], extra);
        }
        Object::Destroy(roadHolder.gameObject());
    }
    // Both entries go even if the holder was already destroyed, which keeps the lists in step.
    // Later segments all move down one position.
    boardHoldersList.erase(boardHoldersList.begin());
    RoadSegmentList.erase(RoadSegmentList.begin());
}

// --- Target houses ---

void RoadGenerator::PutTargetHouse(float rotation, int posOnTrack) {
    if (roadType == RoadType::FourWay || unusedTargetHouseArray.empty()) {
        // A four-way road has no houses: the house segment stays an empty straight stretch, and counting it
        // brings the finish where the last house would have stood.
        targetHouseGeneratedCount += 1;
        return;
    }
    GameObject& house = *unusedTargetHouseArray.front();
    unusedTargetHouseArray.pop_front();

    const glm::vec3 left(roadLastVerticeLeft[0], 0, roadLastVerticeLeft[1]);
    const glm::vec3 right(roadLastVerticeRight[0], 0, roadLastVerticeRight[1]);
    // A unit vector from the right edge to the left. On a road from x = 0 to 10 at heading 0 with
    // a roadFenceWidth of 2, a house stands at x = 16 on the right or -6 on the left, where the
    // extra half turn makes it face the other way.
    const glm::vec3 v = Vec::Normalized(left - right);
    const float fw = roadFenceWidth;
    float e;
    if (Random::Range(0, 2) == 1) {
        lastTargetHouseSide = 1;
        house.transform().SetPositionAndRotation(right - v * 3.0f * fw, Yaw(rotation));
        e = 1;
    } else {
        lastTargetHouseSide = -1;
        house.transform().SetPositionAndRotation(left + v * 3.0f * fw, Yaw(rotation) * Yaw(180));
        e = -1;
    }

    // The house's first child marks its plot; the ground is pressed flat over it in a 10 m grid from one
    // corner, reaching 5 m past its far sides.
    if (house.transform().childCount() > 0 && terrainGenerator) {
        const Transform& plot = house.transform().GetChild(0);
        // A plot scale of 1 stands for 10 m.
        const float sx = 10 * plot.localScale().x;
        const float sz = 10 * plot.localScale().z;
        const glm::vec3 c = plot.position();
        const glm::quat turn = Yaw(rotation);
        // The sign e makes this half-width point from the plot's centre towards the road on either
        // side. The grid therefore starts at the corner near the road and runs outwards and
        // forwards.
        const glm::vec3 a = turn * (e * sx / 2 * Vec::left);
        const glm::vec3 b = turn * (-sz / 2 * Vec::forward);
        const glm::vec3 corner = c + a + b;
        const glm::vec3 across = Vec::Normalized(a), along = Vec::Normalized(b);
        // For a plot 26 m wide, r takes 0, 10, 20 and 30; without the extra 5 it would stop at 20
        // and leave the last 6 m untouched.
        for (float r = 0; r <= sx + 5; r += 10)
            for (float k = 0; k <= sz + 5; k += 10) {
                const glm::vec3 point = corner - r * across - k * along;
                terrainGenerator->FlattenTerrain(point, roadSegmentCurrentAngle);
                // Kept until the segment's terrain is recalculated, when GenerateSegmentSequence
                // settles the objects around these points.
                housePlotDropCenters.push_back(point);
            }
    }
    generatedTargetHousePos.push_back(posOnTrack);
    targetHouseGeneratedCount += 1;
}

// --- Traffic and target houses ---

void RoadGenerator::DisableTargetHouse(int i) {
    if (i < 0 || i >= static_cast<int>(generatedTargetHouseDropPoint.size())) return;
    if (DropPoint* drop = generatedTargetHouseDropPoint[static_cast<size_t>(i)].get()) drop->DisableOnFail();
}

// Makes one attempt per second for as long as the sequence runs, starting in a random direction.
// One-way roads have no traffic.
Sequence RoadGenerator::TrafficGenerator() {
    if (roadType == RoadType::OneWay) co_return;
    currentTrafficLane = Random::Range(0, 2);
    while (true) {
        GenerateTraffic();
        co_await Wait::Seconds(1);
    }
}

// Tries to send one car, and simply returns when a condition fails, leaving it to the next
// second's attempt. Forward and backward cars are counted separately, and a new direction has to
// wait until the other count is back at 0.
void RoadGenerator::GenerateTraffic() {
    if (currentTrafficLane != 0 && currentTrafficLane != 1) return;
    const bool forward = currentTrafficLane == 0;
    int& count = forward ? forwardTrafficCount : backwardTrafficCount;
    const int other = forward ? backwardTrafficCount : forwardTrafficCount;
    // The fuller the direction, the likelier a new draw: with a maximum of 3, one car gives a
    // chance of 1 in 3, two give 2 in 3, and three make it certain. The draw may return the same
    // direction. The flag allows only one such draw until another car is sent.
    if (!trafficTriedChangeLane && count >= Random::Range(1, maxTrafficPerLane + 1)) {
        trafficTriedChangeLane = true;
        currentTrafficLane = Random::Range(0, 2);
        return;
    }
    // Cars run in one direction at a time.
    if (other > 0 || count >= maxTrafficPerLane) return;
    // The draw runs from 0 to 100, so a chance of 0 sends no cars and 30 succeeds in 30 of 101
    // attempts.
    if (Random::Range(0, 101) >= trafficCarChance) return;
    const int carSegment = carSegmentId ? carSegmentId() : 0;
    int seg = -1;
    for (int i = static_cast<int>(RoadSegmentList.size()) - 1; i >= 0; --i)
        if (RoadSegmentList[static_cast<size_t>(i)] &&
            RoadSegmentList[static_cast<size_t>(i)]->segmentIndex == carSegment + 5) {
            seg = i;
            break;
        }
    if (seg < 0) return;
    const RoadSegmentScript& segment = *RoadSegmentList[static_cast<size_t>(seg)];
    // Only four-way roads have a second lane per direction; elsewhere lane 1 is used.
    const int lane = roadType == RoadType::FourWay ? Random::Range(1, 3) : 1;
    const std::vector<glm::vec3>& points =
        forward ? (lane == 1 ? segment.forwardLanes1 : segment.forwardLanes2)
                : (lane == 1 ? segment.backwardLanes1 : segment.backwardLanes2);
    // Backward cars start at the third point, so a segment with fewer than three backward points
    // sends none.
    const size_t startIndex = forward ? 0 : 2;
    if (points.size() <= startIndex) return;
    const glm::vec3 start = points[startIndex];
    // No new car within 5 m of another of the same direction.
    for (Collider* collider : Physics::OverlapSphere(start, 5, 1u << 16)) {
        // Both lanes of the direction count, so on a four-way road a car in the neighbouring lane
        // also blocks the start.
        const std::string& tag = collider->gameObject().tag();
        if (forward ? (tag == "traffic_forward1" || tag == "traffic_forward2")
                    : (tag == "traffic_backward1" || tag == "traffic_backward2"))
            return;
    }
    GameObject* car = nullptr;
    // Entries whose car has been destroyed are skipped until a usable one turns up or the pool is
    // empty.
    while (!unusedTrafficCarsArray.empty() && !car) {
        car = unusedTrafficCarsArray.front().get();
        unusedTrafficCarsArray.pop_front();
    }
    if (car) {
        car->SetActive(true);
        car->transform().SetPosition(start);
    } else {
        if (trafficCars.empty()) return;
        car = &Create(Choose(trafficCars, "trafficCars"), start);
    }
    // The script gets both the list position and the lasting segmentIndex, because the position
    // changes whenever a segment is recycled.
    if (TrafficCarScript* script = car->GetComponent<TrafficCarScript>())
        script->StartMove(seg, segment.segmentIndex, forward ? 1 : -1, lane);
    trafficTriedChangeLane = false;
    count += 1;
}

// Returns the car to its pool instead of destroying it. dir must have the sign the car was started
// with, and the call must come once per started car: a wrong count would hold back the opposite
// direction or let too many cars onto the road.
void RoadGenerator::DestroyTrafficCar(GameObject& obj, int dir) {
    unusedTrafficCarsArray.emplace_back(obj);
    obj.transform().SetPosition(kParkedPosition);
    obj.SetActive(false);
    if (dir > 0)
        forwardTrafficCount -= 1;
    else
        backwardTrafficCount -= 1;
}
