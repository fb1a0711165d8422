#pragma once
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "state/Biome.h"
#include "state/RoadType.h"
#include "state/VarKeeper.h"

class DropPoint;
class GameObject;
class GroundFit;
class RoadSegmentScript;
class RoadSegmentBuilder;
class Template;
class TerrainGenerator;
class Transform;

// Builds the road of one delivery run as a chain of segments of equal 5 m steps, each turning the road by
// the same amount per step. It lays out every segment's angle and length, turns segments into meshes, puts
// furniture, obstacles, trees, pickups, target houses and traffic along them, keeps road ahead of the car
// and gives what lies far behind back to its object pools. It sits on the race driver's object.
class RoadGenerator : public Behaviour {
public:
    // One segment of the layout: its total turn in degrees and its length in steps.
    struct SegmentLayout {
        float angle = 0;
        int length = 0;
    };

    // Width of the road surface in metres; the last run's width until the next Initial sets it by road kind.
    static inline float segmentWidth = 10;
    // Nominal width of the verge strip on each side of the road.
    static inline float roadsideWidth = 2;
    // Length of every segment begun in this run, in order (for the terrain's diagnostics).
    static inline std::vector<int> debugRoadSegmentLength;
    // Angle of every segment begun in this run, in order (for the terrain's diagnostics).
    static inline std::vector<float> debugRoadSegmentAngle;
    // Restores the static fields to their values at the app's start.
    static void ResetStatics();

    // --- Set-up and layout ---
    // Sets the run up from the race context and the current mission: road kind, houses, pools, first
    // cross-section. Called once by the race driver before the terrain's Initial.
    void Initial();
    // The same set-up from a given mission record instead of the board's current mission.
    void Initial(const VarKeeper::Mission& mission);
    // Builds `segments` straight segments of 15 steps at once, in this frame (the start of the road).
    void GenerateRoad(int segments, bool straight);
    // Builds `segments` segments one after the other, one step per frame; each non-straight one is laid
    // out by the layout rule, straight ones are 15 steps without a turn.
    Sequence GenerateRoadSequence(int segments, bool straight);
    // The layout rule for the next non-straight segment: a random turn kept inside the heading limits, or
    // a house segment of 15 steps that turns the road back to heading 0 when a target house is due.
    SegmentLayout LayOutNextSegment();
    // The first cross-section of a run: road edges at (0, -50) and (segmentWidth, -50), verges outward.
    void SetFirstCrossSection();

    // --- Segment building ---
    // Builds one segment step by step, one step per frame, with its ground, flattening, furniture, target
    // house, markings, trees and pickups; ends when the segment is in RoadSegmentList.
    Sequence GenerateSegmentSequence(float angle, int length);
    // Builds one segment whole in the calling frame (the straight start of the road; no target house).
    void GenerateSegment(float angle, int length);

    // --- Target houses (furniture, trees and pickups: RoadFurniture, RoadsidePlacement) ---
    // Puts the next target house beside the road with its plot flattened; posOnTrack in steps. On four-way
    // roads, which have no houses, it only counts the house.
    void PutTargetHouse(float rotation, int posOnTrack);

    // Hides the drop point of the i-th house placed if it was never touched (after a delivery or a miss).
    void DisableTargetHouse(int i);
    // Once a second, one attempt to send a traffic car down the road (two-way and four-way roads).
    Sequence TrafficGenerator();
    // One attempt to send a traffic car.
    void GenerateTraffic();
    // Takes back a traffic car that is done; dir > 0 for a car that drove with the road.
    void DestroyTrafficCar(GameObject& obj, int dir);

    // --- Streaming ---
    // The start of a run: 30 laid-out segments, traffic, then the realtime generator. Hosted by the race
    // driver, which hands over the car: its transform and the id of the road segment it has reached.
    Sequence InitialTrackGenerator(Ref<Transform> car, std::function<int()> carSegmentId);
    // Builds road ahead of the car and recycles the segment far behind it, until every target house is
    // placed; then the finish segment and four straight segments after it.
    Sequence RealtimeGenerator();
    // One pass of the realtime loop for a car on segment id carSegmentId at carPosition: recycles the
    // oldest segment when the car is more than 20 segments past it; true when a segment should be built
    // because the newest is at most 29 segments ahead.
    bool RealtimePass(int carSegmentId, glm::vec3 carPosition);
    // Gives every object of the oldest segment back to its pool and removes the segment.
    void RecycleOldestSegment();
    // List position in RoadSegmentList of the segment with this id, or -1 when it is not in the list.
    int GetRoadSegmentIdByIndex(int index) const;
    // [list position of the finish segment, index of the finish point in its centre lane], or nothing
    // before the finish line is placed.
    std::optional<std::array<int, 2>> GetFinishPosition() const;

    // --- Tuning (defaults at creation; Initial changes those that say so) ---
    // Length of one step in metres.
    float segmentLength = 5;
    // Height of the road surface.
    float roadYPosition = 0.2f;
    // Smallest size of a segment's turn.
    float roadSegmentMinAngle = 1;
    // Largest size of a segment's turn.
    float roadSegmentMaxAngle = 90;
    // Lowest accumulated heading of the road.
    float roadTotalMinAngle = -90;
    // Highest accumulated heading of the road.
    float roadTotalMaxAngle = 90;
    // Shortest random segment in steps.
    int minSegmentLength = 5;
    // Longest random segment in steps, excluded.
    int maxSegmentLength = 15;
    // The measure of the side offsets of roadside objects.
    float roadFenceWidth = 0.4f;
    // Random height of the verge.
    float roadsideHeightRandomFactor = 0.18f;
    // Random outward spread of the verge.
    float roadsideOffsetRandomFactor = 0.5f;
    // Distance beyond which the terrain gives far ground segments back.
    float thresholdPositionToDelete = 350;
    // Collision layer of the road surface.
    int roadLayer = 13;
    // Nearest distance from the road edge where trees are tried; from the static widths at creation.
    int externalObjectsNearPoint = static_cast<int>(roadsideWidth) + static_cast<int>(segmentWidth) / 2 + 1;
    // Distance from the road edge up to which trees are tried, excluded.
    int externalObjectsOutPoint = 100;
    // Percent chance of a tree try at each distance.
    int externalObjectsChance = 25;
    // Percent chance that a tree try becomes a rock.
    int externalObjectsRockChance = 5;
    // Lamppost spacing: one every lamppostInterval + 1 steps.
    int lamppostInterval = 30;
    // Steps since the last lamppost.
    int currentLamppost = 0;
    // Side of the last lamppost: 1 right, -1 left.
    int currentLammpostSide = 1;
    // Steps since the last road sign on the left.
    int leftRoadSignInterval = 0;
    // Steps since the last road sign on the right.
    int rightRoadSignInterval = 50;
    // Steps since the last billboard.
    int billboardInterval = 0;
    // Steps since the last obstacle.
    int roadDamageInterval = 50;
    // Steps an obstacle waits at least for its chance.
    int obstacleInterval = 100;
    // Smallest gap between obstacles, through the reset of roadDamageInterval.
    int obstacleMinInterval = 50;
    // Percent chance of an obstacle in a step once obstacleInterval has passed.
    int obstacleChance = 5;
    // Width of painted lines.
    float roadMarkingWidth = 0.2f;
    // A segment gets coins when its draw is below this.
    int coinSpawnChance = 7;
    // A segment gets stars when its draw is below this (and not below coinSpawnChance).
    int starSpawnChance = 14;
    // Percent chance of an attempt to send a traffic car.
    int trafficCarChance = 8;
    // Most traffic cars per direction at once.
    int maxTrafficPerLane = 1;

    // --- Run and layout state ---
    // Landscape of the run.
    Biome biome = Biome::Grass;
    // Road kind of the run.
    RoadType roadType = RoadType::OneWay;
    // The mission has obstacles.
    bool generateRoadObstacle = false;
    // The mission has traffic.
    bool generateTraffic = false;
    // Accumulated heading of the road in degrees, advanced per step.
    float roadSegmentCurrentAngle = 0;
    // Steps laid by the laid-out segments so far; a segment's raceProgress.
    int currentRaceGenLength = 0;
    // Id of the last segment begun.
    int currentRoadSegmentId = 0;
    // Target houses of the run (the mission's required tofu).
    int targetHouseTotalCount = 0;
    // Target houses placed so far.
    int targetHouseGeneratedCount = 0;
    // Steps between target houses.
    int targetHouseInterval = 0;
    // Steps laid since the last target house.
    int targetHouseNum = 0;
    // The segment being built carries a target house.
    bool nowPutTargetHouse = false;
    // The points of the last target house's plot that were pressed flat: the roadside objects around them
    // drop onto the lowered ground with those of the segment's road (the plot reaches some 55 m from the
    // road, beyond the road's own re-drop).
    std::vector<glm::vec3> housePlotDropCenters;
    // Side of the last target house: 1 right, -1 left.
    int lastTargetHouseSide = 0;

    // --- Furniture and placement state ---
    // A lamppost was put on the left in the current step.
    bool thereIsLeftLamppost = false;
    // A lamppost was put on the right in the current step.
    bool thereIsRightLamppost = false;
    // An obstacle was put on the left recently (pickups avoid that side).
    bool leftObstacleGenerated = false;
    // An obstacle was put on the right recently.
    bool rightObstacleGenerated = false;
    // Countdown in steps that clears leftObstacleGenerated at a segment start.
    int waitingSegmentsAfterLeftObstacle = 0;
    // Countdown in steps that clears rightObstacleGenerated at a segment start.
    int waitingSegmentsAfterRightObstacle = 0;
    // Pickups were put on the left recently (obstacles avoid that side).
    bool leftBonusesGenerated = false;
    // Pickups were put on the right recently.
    bool rightBonusesGenerated = false;
    // Countdown that clears leftBonusesGenerated at a segment start.
    int waitingSegmentsAfterLeftBonuses = 0;
    // Countdown that clears rightBonusesGenerated at a segment start.
    int waitingSegmentsAfterRightBonuses = 0;
    // The repair sign of a damage pair is still to come on the left.
    bool leftSecondRoadDamageObjectNeeded = false;
    // The damage patch of a damage pair is still to come on the right.
    bool rightSecondRoadDamageObjectNeeded = false;
    // Steps counted towards the pending second object on the left.
    int leftSecondObjectOffset = 0;
    // Steps counted towards the pending second object on the right.
    int rightSecondObjectOffset = 0;
    // Direction the traffic generator works on: 0 with the road, 1 against it.
    int currentTrafficLane = 0;
    // Traffic cars alive that drive with the road.
    int forwardTrafficCount = 0;
    // Traffic cars alive that drive against the road.
    int backwardTrafficCount = 0;
    // The traffic generator has just switched direction and tries it once.
    bool trafficTriedChangeLane = false;

    // --- The last cross-section of the road (the start of the next step) ---
    // Left road edge (x, z).
    std::array<float, 2> roadLastVerticeLeft{0, 0};
    // Right road edge (x, z).
    std::array<float, 2> roadLastVerticeRight{0, 0};
    // The four verge points on the left, from the road edge outward.
    std::array<glm::vec3, 4> roadsideLastVerticecLeft{};
    // The four verge points on the right, from the road edge outward.
    std::array<glm::vec3, 4> roadsideLastVerticecRight{};

    // --- Templates set on the scene object ---
    // Grass trees (two).
    std::vector<const Template*> treeTypes{nullptr, nullptr};
    // Desert trees: [0] the rare one, [1] the common one.
    std::vector<const Template*> treeTypesDesert{nullptr, nullptr};
    // Winter trees (two).
    std::vector<const Template*> treeTypesWinter{nullptr, nullptr};
    // Traffic cars.
    std::vector<const Template*> trafficCars{nullptr};
    // Road signs.
    std::vector<const Template*> roadSigns{nullptr};
    // Target houses of two-way roads per biome.
    std::vector<const Template*> targetHouseGrassTypes, targetHouseWinterTypes, targetHouseDesertTypes;
    // Target houses of one-way roads per biome.
    std::vector<const Template*> targetHouseOneWayGrassTypes, targetHouseOneWayWinterTypes,
        targetHouseOneWayDesertTypes;
    // The roadside rock.
    const Template* rockObject = nullptr;
    // The coin.
    const Template* coinObject = nullptr;
    // The star.
    const Template* starObject = nullptr;
    // The finish line.
    const Template* finishLineObject = nullptr;
    // The billboard.
    const Template* billboardObject = nullptr;
    // The road damage patch.
    const Template* roadDamageObject = nullptr;
    // The repair sign.
    const Template* roadRepairSignObject = nullptr;
    // The fallen-tree obstacle.
    const Template* obstacleTreeObject = nullptr;
    // The rock obstacle.
    const Template* obstacleRockObject = nullptr;
    // Loaded by Initial: the road segment of the run's biome and road kind.
    const Template* roadSegmentObject = nullptr;
    // Loaded by Initial: the verge of the run's biome.
    const Template* roadsideObject = nullptr;
    // Loaded by Initial: the lamppost.
    const Template* lamppostObject = nullptr;
    // Loaded by Initial: the road marking.
    const Template* roadMarkingObject = nullptr;
    // The tree chosen for the run (grass and winter).
    const Template* treeObject = nullptr;

    // --- Pools of idle objects: take the first, give back at the end ---
    std::deque<Ref<GameObject>> unusedTreesArray, unusedRockArray, unusedRoadArray, unusedRoadSideArray,
        unusedRoadMarkingArray, unusedLamppostArray, unusedTrafficCarsArray, unusedCoinsArray,
        unusedStarsArray, unusedRoadSignsArray, unusedBillboardsArray, unusedRoadDamageArray,
        unusedRoadRepairSignArray, unusedObstacleTreeArray, unusedObstacleRockArray, unusedTargetHouseArray;

    // --- Lists ---
    // Billboards and fallen trees fitted to the ground beside the road, with how many more finished segments
    // fit them again: the flattening of the next segments can still lower the ground under them.
    std::deque<std::pair<Ref<GroundFit>, int>> groundFits;
    // The "roadHolder" of every finished segment, oldest first.
    std::vector<Ref<Transform>> boardHoldersList;
    // Every finished segment, oldest first.
    std::vector<Ref<RoadSegmentScript>> RoadSegmentList;
    // Track position in steps of every target house placed, in order.
    std::vector<int> generatedTargetHousePos;
    // The drop point of every target house of the pool, in the same order as the houses.
    std::vector<Ref<DropPoint>> generatedTargetHouseDropPoint;

    // --- Finish ---
    // The finish line; parked until it is moved into place once.
    Ref<GameObject> finishLine;
    // List position of the segment that carries the finish line; 0 until it is placed.
    int finishSegmentId = 0;
    // Index of the finish point in that segment's centre lane.
    int finishSegmentCenterIndex = 0;

    // The terrain generator on the same object.
    Ref<TerrainGenerator> terrainGenerator;
    // The car the road is streamed around (the car controller's transform).
    Ref<Transform> carTransform;
    // The id of the road segment the car has reached (the car controller's currentRoadSegmentId).
    std::function<int()> carSegmentId;

    // --- Pools ---
    // The first live object of pool, removed from it and moved to position (with no rotation unless
    // keepRotation), or a new one from source there, unrotated, when the pool is empty.
    GameObject& TakeFromPool(std::deque<Ref<GameObject>>& pool, const Template* source, glm::vec3 position,
                             bool keepRotation = false);
    // A new object from source at position with no rotation (what an empty pool hands out).
    static GameObject& Create(const Template* source, glm::vec3 position);
    // Switches an object made for a pool off while it waits at the parking place: thousands of idle trees
    // and signs at one spot would otherwise keep the physics busy. Taking it from the pool switches it on;
    // objects given back from the road stay on where they stand.
    static GameObject& Park(GameObject& object);

    // Where idle pooled objects wait.
    static constexpr glm::vec3 kParkedPosition{-1500, -1500, -1500};
    // Where idle target houses wait.
    static constexpr glm::vec3 kParkedHousePosition{-2500, -2500, -2500};
    // Where the finish line waits until it is placed.
    static constexpr glm::vec3 kParkedFinishPosition{-1000, -1000, -1000};

private:
    // The holders of a segment: "roadHolder" and its 14 children in the order recycling relies on.
    enum Holder {
        kRoadHolder,
        kTreeHolder,
        kRoadSegmentHolder,
        kRoadMarkingHolder,
        kRoadSideHolder,
        kLamppostHolder,
        kRockHolder,
        kCoinHolder,
        kStarHolder,
        kRoadSignHolder,
        kBillboardHolder,
        kRoadDamageHolder,
        kRoadRepairSignHolder,
        kRoadObstacleTreeHolder,
        kRoadObstacleRockHolder,
        kHolderCount
    };
    // The scene objects of a segment under construction.
    struct SegmentObjects {
        std::array<Ref<Transform>, kHolderCount> holders;
        Ref<RoadSegmentScript> record;
        Ref<GameObject> road, vergeLeft, vergeRight;
        Transform& holder(Holder h) const { return *holders[h]; }
    };
    // Segment start: debug lists, obstacle and bonus countdowns (streamed) or flags (synchronous), the new
    // id, the holders, the road piece with its record and the two verges.
    SegmentObjects BeginSegment(float angle, int length, bool streamed);
    // One step: geometry, ground, furniture, obstacles, signs, the target house (streamed) and flattening.
    void BuildStep(RoadSegmentBuilder& build, SegmentObjects& objects, int s, bool streamed);
    // Segment end, first part: the road and verge meshes with their colliders and the road markings.
    void FinishSegmentMeshes(RoadSegmentBuilder& build, SegmentObjects& objects);
    // Segment end, last part: the segment joins the lists, and a bending segment may get pickups.
    void AppendSegment(SegmentObjects& objects, float angle);
    // The finish line in the middle of the newest segment, facing along the road.
    void PlaceFinishLine();
    // Gives every object under a holder back to pool (after extra, when given) and lets go of them.
    void ReturnChildren(Transform& holder, std::deque<Ref<GameObject>>& pool,
                        void (*extra)(GameObject&) = nullptr);
};
