#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class RoadGenerator;
class Rigidbody;

// A traffic car that drives itself along the waypoints of its lane, from segment to segment, with the road
// (forward) or against it (oncoming). It brakes to a standstill while something solid is in its front
// sensor, crashes with blinking alarm lights when it touches the player's car or another traffic car, and
// gives itself back to the road generator's pool when it is far from the player or its lane runs out of road.
class TrafficCarScript : public Behaviour {
public:
    // Takes the car's rigid body and puts its centre of mass where the centerOfMass child is.
    void Awake() override;
    // Sends the car down lane `lane` (1 or 2) of the segment at list position seg with running index index,
    // forward (dir 1) or oncoming (otherwise); the generator has put it on the lane's start waypoint.
    void StartMove(int seg, int index, int dir, int lane);
    // One physics step of driving: speed, steering toward the waypoint, motion, waypoints, give-back.
    void FixedUpdate() override;
    // Something solid entered the front sensor.
    void OnTriggerEnter(Collider& other) override;
    // Something solid stays in the front sensor: the car brakes.
    void OnTriggerStay(Collider& other) override;
    // Something solid left the front sensor; once it is clear the car drives on.
    void OnTriggerExit(Collider& other) override;
    // Touching the player's car or another traffic car is a crash.
    void OnCollisionEnter(const Collision& collision) override;

    // Position in the road generator's RoadSegmentList of the segment being driven.
    int currentRoadSegmentId = 0;
    // Running index (segmentIndex) of that segment.
    int currentRoadSegmentIndex = 0;
    // Index in lanes of the waypoint being driven to.
    int currentRoadIndex = 1;
    // Distance below which a waypoint counts as reached.
    float nextWpThrhld = 5;
    // Cruising speed: 10 on lane 1, 13 on lane 2.
    float defSpeed = 0;
    // Current speed.
    float moveSpeed = 0;
    // Not read by the driving.
    float rotateSpeed = 1;
    // Base acceleration.
    float accelDef = 20;
    // This car's braking rate (it speeds up at a quarter of it): accelDef times a random factor.
    float accel = 0;
    // Waypoints of the lane on the current segment.
    std::vector<glm::vec3> lanes;
    // The car is in use.
    bool active = false;
    // The car drives (false once it has braked to a standstill).
    bool isGoing = false;
    // Something solid is in front: no speeding up.
    bool waiting = false;
    // The car has collided and no longer drives.
    bool crash = false;
    // The road generator (from the race context).
    Ref<RoadGenerator> roadGenerator;
    // The player car's transform.
    Ref<Transform> playerTransform;
    // A child whose local position becomes the rigid body's centre of mass; set on the scene object.
    Ref<Transform> centerOfMass;
    // The car's own rigid body.
    Ref<Rigidbody> rb;
    // 1 with the road, -1 against it.
    int direction = 1;
    // Lane 1 or 2.
    int laneNum = 1;
    // Solid colliders inside the front sensor.
    int _triggers = 0;
    // The alarm-light group, hidden except while blinking; set on the scene object.
    Ref<GameObject> alarmLights;
    // Beyond this distance from the player the car is given back.
    static constexpr float kGiveBackDistance = 300;

private:
    // Loads the lane of the segment at list position seg for this car's direction and lane.
    void TakeLanes(int seg);
    // Moves on to the next (forward) or previous (oncoming) segment; false when it is not generated.
    bool NextSegment();
    void GiveBack();
    Sequence AlarmBlinking();
};
