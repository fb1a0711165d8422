#pragma once
#include <vector>

#include <glm/glm.hpp>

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
        std::vector<glm::vec3> lane;     // the lane to keep, in driving order, starting at or behind the car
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
    struct LanePlace {
        float along = 0;
        float side = 0;
        float heading = 0; // the lane's heading there, degrees about world up
    };

    // The action for this frame; keeps the little state that spreads steering over frames and the feel for
    // the car's turning.
    Action Decide(const View& view);

    // How far ahead the driver aims, at a speed.
    static float LookAhead(float speed);
    // The point `distance` ahead along the lane from its point nearest to position.
    static glm::vec3 PointAhead(const std::vector<glm::vec3>& lane, glm::vec3 position, float distance);
    // The point of the lane `along` metres from its first point, and the lane's right-hand direction there.
    static glm::vec3 PointAt(const std::vector<glm::vec3>& lane, float along, glm::vec3* right = nullptr);
    // Where position lies seen from the lane.
    static LanePlace Place(const std::vector<glm::vec3>& lane, glm::vec3 position);
    // How much the lane turns between `from` and `to` metres ahead of the car, in degrees (unsigned).
    static float TurnAhead(const std::vector<glm::vec3>& lane, glm::vec3 position, float from, float to);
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
    float steerCredit = 0;
    float pressAverage = 0;
};
