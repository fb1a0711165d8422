/*
 * Drives one pooled traffic car along the waypoints of its lane, one physics step at a time.
 * StartMove must run first: until it sets active, FixedUpdate does nothing. Each step then steers
 * toward lanes[currentRoadIndex], moves ahead and, at the end of the lane, has NextSegment load
 * the next one. The trigger and collision callbacks never move the car; they set waiting, isGoing,
 * crash and moveSpeed, which the next step reads. GiveBack clears that state and hands the car to
 * the road generator.
 */
#include "race/TrafficCarScript.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "vehicle/CarManager.h"

namespace {
constexpr int kTrafficLayer = 16;
constexpr int kRoadsideLayer = 18;
constexpr int kObstacleLayer = 19;
} // namespace

void TrafficCarScript::Awake() {
    // Traffic keeps to its lane past road obstacles and roadside objects (potholes, fallen trees, rocks,
    // signs on layers 19 and 18): its sensor braked for them and it waited behind them for the rest of the
    // run, closing the lane to the player as well. It brakes for cars and anything else solid.
    for (int layer : {kRoadsideLayer, kObstacleLayer})
        Physics::IgnoreLayerCollision(kTrafficLayer, layer, true);
    rb = GetComponent<Rigidbody>();
    if (rb && centerOfMass) rb->SetCenterOfMass(centerOfMass->localPosition());
}

void TrafficCarScript::TakeLanes(int seg) {
    const RoadSegmentScript* segment = nullptr;
    if (roadGenerator && seg >= 0 && seg < static_cast<int>(roadGenerator->RoadSegmentList.size()))
        segment = roadGenerator->RoadSegmentList[static_cast<size_t>(seg)].get();
    // An unknown segment leaves lanes empty instead of keeping the old waypoints, and both
    // NextSegment and FixedUpdate take an empty lane as the end of the trip.
    if (!segment) {
        lanes.clear();
        return;
    }
    if (direction == 1)
        lanes = laneNum == 1 ? segment->forwardLanes1 : segment->forwardLanes2;
    else
        lanes = laneNum == 1 ? segment->backwardLanes1 : segment->backwardLanes2;
}

void TrafficCarScript::StartMove(int seg, int index, int dir, int lane) {
    laneNum = lane;
    // With accelDef at 20 this gives 20 to 26, so cars brake at slightly different rates.
    accel = accelDef * Random::Range(1.0f, 1.3f);
    roadGenerator = RaceManager::roadGenerator;
    playerTransform = RaceManager::carManager ? RaceManager::carManager->carTransform : Ref<Transform>();
    currentRoadSegmentId = seg;
    currentRoadSegmentIndex = index;
    currentRoadIndex = 1;
    const std::string laneName = lane == 1 ? "1" : "2";
    // A forward car starts on waypoint 0 heading for 1 while facing 2; an oncoming one starts on 2 facing 0.
    if (dir == 1) {
        direction = 1;
        // OnCollisionEnter recognises other traffic by the "traffic" part of this tag, so every
        // variant must keep it.
        gameObject().SetTag("traffic_forward" + laneName);
        TakeLanes(seg);
        if (lanes.size() > 2) transform().LookAt(lanes[2]);
    } else {
        direction = -1;
        gameObject().SetTag("traffic_backward" + laneName);
        TakeLanes(seg);
        if (!lanes.empty()) transform().LookAt(lanes[0]);
    }
    defSpeed = lane == 1 ? 10.0f : 13.0f;
    moveSpeed = defSpeed;
    active = true;
    isGoing = true;
    waiting = false;
    crash = false;
    // A reused car may have been given back with colliders still counted; a leftover count would
    // keep it waiting after its sensor cleared.
    _triggers = 0;
}

// Steps the running index by direction and looks up the list position for it afresh. A forward car
// enters the new lane at its first waypoint, an oncoming one at its last.
bool TrafficCarScript::NextSegment() {
    currentRoadSegmentIndex += direction;
    currentRoadSegmentId =
        roadGenerator ? roadGenerator->GetRoadSegmentIdByIndex(currentRoadSegmentIndex) : -1;
    if (currentRoadSegmentId == -1) return false;
    TakeLanes(currentRoadSegmentId);
    if (lanes.empty()) return false;
    currentRoadIndex = direction == 1 ? 0 : static_cast<int>(lanes.size()) - 1;
    return true;
}

void TrafficCarScript::FixedUpdate() {
    if (!active || !rb) return;
    float dt = Time::deltaTime();
    if (isGoing && !crash) {
        // Speeding up uses a quarter of the braking rate: with accel 20, a car gains 5 per second,
        // up to defSpeed.
        if (!waiting && moveSpeed < defSpeed) moveSpeed = std::min(moveSpeed + accel * 0.25f * dt, defSpeed);
        if (currentRoadIndex < 0 || currentRoadIndex >= static_cast<int>(lanes.size())) {
            GiveBack();
            return;
        }
        glm::vec3 waypoint = lanes[static_cast<size_t>(currentRoadIndex)];
        glm::vec3 position = rb->position();
        glm::vec3 toWaypoint = waypoint - position;
        float distance = glm::length(toWaypoint);
        glm::quat rotation = rb->rotation();
        glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        if (distance > 0) {
            // Gentle while the waypoint is far, sharp when it is near.
            float angle = Vec::Angle(forward, toWaypoint);
            // The turn limit grows with the square of speed over distance. With dt 0.02, angle 30
            // and speed 10, it is 0.15 at distance 20 but 2.4 at distance 5.
            float maxTurn = dt * angle * moveSpeed * moveSpeed / (distance * distance);
            rotation = Quat::RotateTowards(rotation, Quat::LookRotation(toWaypoint), maxTurn);
            rb->MoveRotation(rotation);
        }
        // Moves along the heading from before this step's turn; the new rotation steers from the
        // next step on.
        rb->MovePosition(position + forward * dt * moveSpeed);

        if (distance < nextWpThrhld) {
            currentRoadIndex += direction;
            bool pastEnd =
                direction == 1 ? currentRoadIndex > static_cast<int>(lanes.size()) - 1 : currentRoadIndex < 0;
            // A lane that runs out of generated road ends the trip, however close the player is.
            if (pastEnd && !NextSegment()) {
                GiveBack();
                return;
            }
        }
    }
    // Stands outside the driving block so that crashed and waiting cars are also given back once
    // the player is far away.
    if (playerTransform &&
        glm::distance(playerTransform->position(), transform().position()) > kGiveBackDistance)
        GiveBack();
}

void TrafficCarScript::OnTriggerEnter(Collider& other) {
    if (!other.isTrigger()) _triggers += 1;
}

void TrafficCarScript::OnTriggerStay(Collider& other) {
    if (other.isTrigger()) return;
    waiting = true;
    if (moveSpeed > 0) {
        moveSpeed -= accel * Time::deltaTime();
        if (moveSpeed < 0) {
            moveSpeed = 0;
            isGoing = false;
        }
    }
}

void TrafficCarScript::OnTriggerExit(Collider& other) {
    if (other.isTrigger()) return;
    _triggers -= 1;
    // With two solid colliders in the sensor, the first to leave lowers the count to 1 and the car
    // keeps waiting; only the second releases it.
    if (_triggers <= 0) {
        isGoing = true;
        waiting = false;
    }
}

void TrafficCarScript::OnCollisionEnter(const Collision& collision) {
    // Further contacts of a crashed car are ignored, so one crash starts a single blinking
    // sequence.
    if (crash || !collision.collider) return;
    const std::string& tag = collision.collider->gameObject().tag();
    if (tag == "Player" || tag.find("traffic") != std::string::npos) {
        crash = true;
        StartSequence(AlarmBlinking());
    }
}

Sequence TrafficCarScript::AlarmBlinking() {
    while (crash) {
        if (alarmLights) alarmLights->SetActive(false);
        co_await Wait::Seconds(0.6f);
        if (alarmLights) alarmLights->SetActive(true);
        co_await Wait::Seconds(0.6f);
    }
}

void TrafficCarScript::GiveBack() {
    active = true;
    isGoing = true;
    waiting = false;
    crash = false;
    if (alarmLights) alarmLights->SetActive(false);
    if (roadGenerator) roadGenerator->DestroyTrafficCar(gameObject(), direction);
}
