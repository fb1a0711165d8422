#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "race/AutopilotBrain.h"

struct Bounds;
class Collider;
class GameObject;
class RaceInterface;
class RoadSegmentScript;

// Drives the player's car the way a player would, for the tests, the benchmark and the demo: it looks at the
// road ahead, the next drop point, the traffic and the obstacles, and acts only through the keys a player
// presses (left, right, down for the brake) and a tap on the repair button when the car is stuck.
class RaceAutopilot : public Behaviour {
public:
    // Every frame: sees, decides, and presses or releases the keys.
    void Update() override;
    // Lets go of every key.
    void OnDisable() override;

    // The race screen, whose repair button it taps; set on the scene object.
    Ref<RaceInterface> raceInterface;
    // Lane points the driver looks at ahead of the car's segment.
    static constexpr int kSegmentsAhead = 6;

private:
    // A road segment whose lane points the kept lane holds.
    struct LaneSegment {
        const RoadSegmentScript* record = nullptr;
        int segmentIndex = 0;
        size_t points = 0;
        bool operator==(const LaneSegment&) const = default;
    };
    void See();
    // Brings the kept lane to the segments from the one behind the car's to kSegmentsAhead past it: a
    // segment's points never change while it is on the road, so the lane only loses the segments left
    // behind and gains those newly in sight.
    void FollowLane();
    // Adds what a hazard's collider covers to the obstacles seen.
    void SeeBox(const Collider& collider, const Bounds& bounds);
    void Press(const char* key, bool down, bool& held);
    void TapRepairButton();
    AutopilotBrain brain;
    AutopilotBrain::View view;
    std::vector<LaneSegment> laneSegments, wantedSegments;
    bool leftHeld = false, rightHeld = false, brakeHeld = false;
    int frame = 0;
    int nextRepairFrame = 0;
    // Frames the driver waits after a repair before it taps the button again.
    static constexpr int kRepairPatienceFrames = 240;
};
