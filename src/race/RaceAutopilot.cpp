#include "race/RaceAutopilot.h"
#include "race/TrafficCarScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "race/DropPoint.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "vehicle/CarManager.h"

namespace {
// Collision layers of traffic cars, of signs and lampposts, and of the obstacles that always hurt.
constexpr int kTrafficLayer = 16;
constexpr int kRoadObjectLayer = 18;
constexpr int kObstacleLayer = 19;
} // namespace

void RaceAutopilot::Press(const char* key, bool down, bool& held) {
    if (down == held) return;
    held = down;
    Input::InjectKey(key, down);
}

void RaceAutopilot::OnDisable() {
    Press("left", false, leftHeld);
    Press("right", false, rightHeld);
    Press("down", false, brakeHeld);
}

void RaceAutopilot::FollowLane() {
    CarManager* car = RaceManager::carManager.get();
    RoadGenerator* road = RaceManager::roadGenerator.get();
    // The lane to keep: the middle of a one-way road, the outer lane with the road on the others.
    auto pointsOf = [](const RoadSegmentScript& segment) -> const std::vector<glm::vec3>& {
        return RaceManager::roadType == RoadType::OneWay ? segment.centerLane : segment.forwardLanes1;
    };
    int first = road->GetRoadSegmentIdByIndex(car->currentRoadSegmentId);
    if (first < 0) first = 0;
    first = std::max(0, first - 1);
    int last = std::min(static_cast<int>(road->RoadSegmentList.size()), first + kSegmentsAhead + 1);
    wantedSegments.clear();
    for (int i = first; i < last; ++i) {
        const RoadSegmentScript* segment = road->RoadSegmentList[static_cast<size_t>(i)].get();
        if (segment) wantedSegments.push_back({segment, segment->segmentIndex, pointsOf(*segment).size()});
    }
    if (wantedSegments == laneSegments) return;

    // Most often the car has passed a segment and the next one has come in sight: the segments kept from
    // last time stay, those behind go, the new ones join at the far end.
    size_t kept = 0, behind = 0, dropped = 0;
    for (; behind < laneSegments.size(); ++behind) {
        if (laneSegments[behind] == wantedSegments.front()) break;
        dropped += laneSegments[behind].points;
    }
    while (behind + kept < laneSegments.size() && kept < wantedSegments.size() &&
           laneSegments[behind + kept] == wantedSegments[kept])
        ++kept;
    if (wantedSegments.empty() || behind + kept != laneSegments.size()) {
        view.lane.Clear();
        kept = 0;
    } else {
        view.lane.TrimFront(dropped);
    }
    for (size_t i = kept; i < wantedSegments.size(); ++i) {
        const auto& points = pointsOf(*wantedSegments[i].record);
        view.lane.Extend(points.data(), points.size());
    }
    laneSegments = wantedSegments;
}

void RaceAutopilot::See() {
    CarManager* car = RaceManager::carManager.get();
    RoadGenerator* road = RaceManager::roadGenerator.get();
    view.position = car->carTransform->position();
    view.forward = car->carTransform->forward();
    view.speed = car->mySpeed;
    view.slide = car->slideSpeed;
    view.yawRate = car->carRigidbody ? glm::degrees(car->carRigidbody->angularVelocity().y) : 0;
    view.topSpeed = car->maxSpeedStat;
    view.roadHalfWidth = RoadGenerator::segmentWidth / 2;
    // How far right of the road's middle the kept lane (below) runs.
    view.laneOffset = RaceManager::roadType == RoadType::OneWay   ? 0.0f
                      : RaceManager::roadType == RoadType::TwoWay ? view.roadHalfWidth / 2
                                                                  : view.roadHalfWidth * 0.75f;

    FollowLane();

    // The next drop point that is still waiting, ahead of the car.
    view.hasDropPoint = false;
    for (const Ref<DropPoint>& drop : road->generatedTargetHouseDropPoint) {
        if (!drop || !drop->active || !drop->gameObject().activeInHierarchy()) continue;
        glm::vec3 p = drop->transform().position();
        glm::vec3 d = p - view.position;
        if (glm::dot(glm::vec2(d.x, d.z), glm::vec2(view.forward.x, view.forward.z)) < -2) continue;
        if (glm::length(glm::vec2(d.x, d.z)) > 150) continue;
        view.hasDropPoint = true;
        view.dropPoint = p;
        break;
    }

    // Traffic and obstacles do not change much between frames; a look every few frames is enough.
    if (frame % 6 == 0) {
        view.traffic.clear();
        view.obstacles.clear();
        for (Collider* c : Physics::OverlapSphere(view.position, 60, 1u << kTrafficLayer,
                                                  QueryTriggerInteraction::Ignore)) {
            // A crashed car never drives on: the driver goes round it like a standing obstacle instead of
            // waiting behind it for good.
            const auto* traffic = c->GetComponent<TrafficCarScript>();
            if (traffic && traffic->crash)
                SeeBox(*c, c->bounds());
            else
                view.traffic.push_back(c->transform().position());
        }
        glm::vec3 ahead = view.position + view.forward * 30.0f;
        for (Collider* c :
             Physics::OverlapSphere(ahead, 40, (1u << kObstacleLayer) | (1u << kRoadObjectLayer),
                                    QueryTriggerInteraction::Collide)) {
            Bounds b = c->bounds();
            // The long verge strips share the layer of the signs; only things of a car's size are in the way.
            if (c->gameObject().layer() == kRoadObjectLayer && std::max(b.extents.x, b.extents.z) > 3)
                continue;
            SeeBox(*c, b);
        }
    }
}

void RaceAutopilot::SeeBox(const Collider& collider, const Bounds& bounds) {
    const auto* box = dynamic_cast<const BoxCollider*>(&collider);
    if (!box) {
        view.obstacles.push_back({bounds.center, std::max(bounds.extents.x, bounds.extents.z)});
        return;
    }
    // A long box lying across the road, a fallen trunk, is seen as what it is: a row of small round pieces
    // along it, not one round thing as wide as it is long.
    const Transform& where = collider.transform();
    glm::vec3 size = glm::abs(box->size() * where.lossyScale());
    bool alongX = size.x >= size.z;
    float half = (alongX ? size.x : size.z) / 2, thick = (alongX ? size.z : size.x) / 2;
    glm::vec3 axis = where.rotation() * (alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
    glm::vec3 middle = where.TransformPoint(box->center());
    int pieces = std::max(1, static_cast<int>(std::ceil(half / std::max(thick, 0.5f))));
    float step = 2 * half / static_cast<float>(pieces);
    float radius = std::sqrt(thick * thick + step * step / 4);
    for (int i = 0; i < pieces; ++i)
        view.obstacles.push_back({middle + axis * (-half + step * (static_cast<float>(i) + 0.5f)), radius});
}

void RaceAutopilot::TapRepairButton() {
    // A player remembers where the car crashed and takes another line past it the next time.
    if (CarManager* car = RaceManager::carManager.get(); car && car->carTransform && view.lane.size() >= 2) {
        glm::vec3 position = car->carTransform->position();
        view.crashes.push_back({position, view.lane.PlaceOf(position).side});
    }
    // The tap lands on the button itself, as a finger on it would.
    if (Button* button = raceInterface->repairButton->GetComponent<Button>()) button->Press();
}

void RaceAutopilot::Update() {
    ++frame;
    CarManager* car = RaceManager::carManager.get();
    if (RaceManager::gamePaused || !car || !car->carTransform || !RaceManager::roadGenerator) {
        OnDisable();
        return;
    }
    // One tap per stop: the button may still show while the car gets going again after the repair.
    if (raceInterface && raceInterface->IsRepairButtonActive() && frame >= nextRepairFrame) {
        TapRepairButton();
        nextRepairFrame = frame + kRepairPatienceFrames;
        return;
    }
    See();
    AutopilotBrain::Action action = brain.Decide(view);
    Press("left", action.steer < 0, leftHeld);
    Press("right", action.steer > 0, rightHeld);
    Press("down", action.brake, brakeHeld);
}
