/*
 * Sets up a race through RaceManager's static fields, starts the road and terrain generators on
 * the same object, then rides along the road's centre line. Awake fetches both generators before
 * Start uses the road; Start hands the road a callback that reads segmentId, and Update advances
 * segmentId and point and places the object and the camera from them.
 */
#include "content/tools/ShowcaseDriver.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "terrain/TerrainGenerator.h"

void ShowcaseDriver::Awake() {
    RaceManager::raceLength = 1700;
    RaceManager::roadType = roadType;
    RaceManager::biome = biome;
    RaceManager::tofuRequired = 8;
    road = GetComponent<RoadGenerator>();
    terrain = GetComponent<TerrainGenerator>();
    RaceManager::roadGenerator = road;
    RaceManager::terrainGenerator = terrain;
    VarKeeper::Mission mission;
    mission.TofuRequired = 8;
    mission.Obstacle = true;
    mission.TrackDifficulty = 3;
    road->Initial(mission);
    terrain->Initial();
    road->GenerateRoad(4, true);
}

void ShowcaseDriver::Start() {
    StartSequence(road->InitialTrackGenerator(transform(), [this] { return segmentId; }));
}

void ShowcaseDriver::Update() {
    if (road->RoadSegmentList.empty()) return;
    const int list = road->GetRoadSegmentIdByIndex(segmentId);
    if (list < 0) return;
    const RoadSegmentScript& segment = *road->RoadSegmentList[static_cast<size_t>(list)];
    // Move on toward the next point of the centre line; the next segment takes over at its end.
    distance += speed * Time::deltaTime();
    // Points count as 5 units apart and the remainder carries over, so the pace does not hang on
    // the frame rate: at 22 per second a point passes about every 0.23 seconds.
    while (distance >= 5) {
        distance -= 5;
        if (++point >= segment.segmentCount) {
            // With no next segment in the list, the driver waits on the last point and drops the
            // leftover distance, so it does not leap ahead once the road grows.
            if (road->GetRoadSegmentIdByIndex(segmentId + 1) < 0) {
                point = segment.segmentCount - 1;
                distance = 0;
                break;
            }
            point = 0;
            ++segmentId;
        }
    }
    const int at = road->GetRoadSegmentIdByIndex(segmentId);
    const RoadSegmentScript& now = *road->RoadSegmentList[static_cast<size_t>(at)];
    const glm::vec3 here = now.centerLane[static_cast<size_t>(point)];
    const float heading = now.angles[static_cast<size_t>(point)];
    transform().SetPosition(here);
    if (camera) {
        const glm::quat turn = Quat::AngleAxis(heading, Vec::up);
        const glm::vec3 eye = here + turn * glm::vec3(0, 9, -16);
        // Zero marks a camera not placed yet, which jumps straight to its spot; later frames close
        // a tenth of the gap.
        smoothed = smoothed == glm::vec3(0.0f) ? eye : Vec::Lerp(smoothed, eye, 0.1f);
        camera->SetPosition(smoothed);
        camera->LookAt(here + turn * glm::vec3(0, 1, 18));
    }
}
