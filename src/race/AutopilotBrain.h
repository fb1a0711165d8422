#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "race/AutopilotLane.h"

// The decisions of the autopilot, from what a player sees: the road ahead as a line of points on the lane to
// keep, the next drop point, the traffic and the obstacles around, and the car's own place, heading and
// speed. It answers with what a player's fingers would do: steer left, right or not at all this frame, and
// brake or not. It learns how hard its car turns with the key held, as a player gets the feel of a new car.
class AutopilotBrain {
public:
    // Something on or beside the road to keep clear of: where it is and how far it reaches around that point.
    struct Obstacle {
        glm::vec3 position{0.0f};
        float radius = 1;
    };
    // A place where the car crashed and had to be repaired, and how far right of the lane it was then.
    struct Crash {
        glm::vec3 position{0.0f};
        float side = 0;
    };
    // What the driver sees in one frame. Points and positions are world positions; only x and z matter.
    struct View {
        glm::vec3 position{0.0f};        // the car
        glm::vec3 forward{0, 0, 1};      // the car's heading
        float speed = 0;                 // the car's speed
        float yawRate = 0;               // how fast the car turns, degrees per second, positive to the right
        float slide = 0;                 // how fast the car slides sideways, positive to its right
        float topSpeed = 30;             // the car's top speed on the road
        float roadHalfWidth = 5;         // from the middle of the road to its edge
        float laneOffset = 2.5f;         // how far right of the road's middle the lane runs
        AutopilotLane lane;              // the lane to keep, in driving order, starting at or behind the car
        bool hasDropPoint = false;       // a drop point lies ahead
        glm::vec3 dropPoint{0.0f};       // where it is
        std::vector<glm::vec3> traffic;  // traffic cars nearby
        std::vector<Obstacle> obstacles; // hazards on and beside the road nearby
        std::vector<Crash> crashes;      // where the car crashed on this run
    };
    // What the fingers do in one frame.
    struct Action {
        int steer = 0;      // -1 left, 0 none, 1 right
        bool brake = false; // the brake is held
    };
    // Where a point lies seen from the lane: metres along it from its first point and metres to the right.
    using LanePlace = AutopilotLane::Place;

    // The action for this frame; keeps the little state that spreads steering over frames and the feel for
    // the car's turning.
    Action Decide(const View& view);

    // How far ahead the driver aims, at a speed.
    static float LookAhead(float speed);
    // How much the lane turns between `from` and `to` metres ahead of the car, in degrees (unsigned).
    static float TurnAhead(const AutopilotLane& lane, glm::vec3 position, float from, float to);
    // Signed angle in degrees from the car's heading to the direction of target, about world up (positive to
    // the right).
    static float SteerAngle(glm::vec3 position, glm::vec3 forward, glm::vec3 target);
    // The speed the driver wants for the road, the drop point and the traffic ahead, for a car that turns at
    // most `fullTurn` degrees per second per (speed + 6) with the key held.
    static float WantedSpeed(const View& view, float fullTurn);
    // How far right of the lane the driver wants to be `along` metres from the lane's first point: toward a
    // drop point so that the car runs through its zone, and around obstacles and traffic in the way, on a
    // line that is free past all of them at once; past a place where it crashed, on another line than then.
    static float WantedSide(const View& view, float along);

    // The driver's feel for its car: degrees per second of turn, per (speed + 6), with the key held.
    float fullTurn = 2.4f;

private:
    // Something in the way, seen from the lane: where it is, how far it reaches and how far the car's middle
    // keeps from its middle.
    struct Blocker {
        float along = 0;
        float side = 0;
        float radius = 0;
        float reach = 0;
        bool traffic = false;
    };
    // Blockers that lie close together along the lane, passed on one line: blockers first .. last - 1, the
    // stretch of lane they cover, the sides of the crashes there and the lines along their edges.
    struct Group {
        size_t first = 0, last = 0;
        float from = 0, to = 0;
        size_t firstCrash = 0, lastCrash = 0;
        size_t firstLine = 0, lastLine = 0;
    };
    // What the driver makes of one view before it weighs its lines and speeds: where the car, the drop point
    // and everything in the way lie along the lane. It does not change within a frame.
    struct Sight {
        float lowest = 0, highest = 0; // the sides the car's middle keeps between
        AutopilotLane::Place here;     // the car
        bool hasDropPoint = false;
        AutopilotLane::Place drop;
        std::vector<Blocker> blockers; // in driving order
        std::vector<Group> groups;
        std::vector<float> crashSides;
        std::vector<float> lines;
        std::vector<LanePlace> obstaclePlaces, trafficPlaces; // of every obstacle and traffic car seen
        // Works the view out, keeping the room of the lists; where the obstacles, the traffic and the crashes
        // lie is worked out again only when they or the lane have changed.
        void Look(const View& view);

    private:
        unsigned long long seenLane = ~0ull;
        float seenLowest = 0, seenHighest = 0;
        std::vector<Obstacle> seenObstacles;
        std::vector<glm::vec3> seenTraffic;
        std::vector<Crash> seenCrashes;
    };
    // The wanted speed counting on `grip` in bends, and with `movesOver` slowing for the moves toward the
    // wanted side too.
    static float WantedSpeed(const View& view, const Sight& sight, float fullTurn, float grip,
                             bool movesOver);
    static float WantedSide(const View& view, const Sight& sight, float along);
    // The line past one group of blockers, nearest to `wanted`.
    static float LinePast(const Sight& sight, const Group& group, float wanted);

    // How much the lane turns from `from` to `to` metres past the car, in degrees, positive to the right.
    static float BendAhead(const AutopilotLane& lane, const LanePlace& here, float from, float to);
    // Starts, follows and ends a drift through a long bend: the car thrown in until the tail steps out, then
    // held in the slide. Gives the extra steering of the held slide; `angle` is how far the aim point lies
    // right of the car's heading.
    float DriftLean(const View& view, float angle);
    // The way a long bend worth drifting through turns, when one starts within `within` metres and nothing
    // lies in the way through it: 1 right, -1 left, 0 none.
    int DriftBendAhead(const View& view, float within) const;
    // Whether no drop point and no blocker lies on the next `reach` metres of lane.
    bool ClearAhead(float reach) const;

    Sight sight;
    int driftSide = 0; // the way the car is thrown into a bend: -1 left, 1 right, 0 no drift
    int driftFrames = 0;
    bool driftTurningIn = false;
    float steerCredit = 0;
    float pressAverage = 0;
};
