#pragma once
#include <vector>

#include <glm/glm.hpp>

// The decisions of the autopilot, from what a player sees: the road ahead as a line of points on the lane to
// keep, the next drop point, the traffic around, and the car's own place, heading and speed. It answers with
// what a player's fingers would do: steer left, right or not at all this frame, and brake or not.
class AutopilotBrain {
public:
    // What the driver sees in one frame. Points and positions are world positions; only x and z matter.
    struct View {
        glm::vec3 position{0.0f};       // the car
        glm::vec3 forward{0, 0, 1};     // the car's heading
        float speed = 0;                // the car's speed
        float yawRate = 0;              // how fast the car turns, degrees per second, positive to the right
        float slide = 0;                // how fast the car slides sideways, positive to its right
        float topSpeed = 30;            // the car's top speed on the road
        std::vector<glm::vec3> lane;    // the lane to keep, in driving order, starting at or behind the car
        bool hasDropPoint = false;      // a drop point lies ahead
        glm::vec3 dropPoint{0.0f};      // where it is
        std::vector<glm::vec3> traffic; // traffic cars nearby
    };
    // What the fingers do in one frame.
    struct Action {
        int steer = 0;      // -1 left, 0 none, 1 right
        bool brake = false; // the brake is held
    };

    // The action for this frame; keeps the little state that spreads steering over frames.
    Action Decide(const View& view);

    // How far ahead the driver aims, at a speed.
    static float LookAhead(float speed);
    // The point `distance` ahead along the lane from its point nearest to position.
    static glm::vec3 PointAhead(const std::vector<glm::vec3>& lane, glm::vec3 position, float distance);
    // How much the lane turns between `from` and `to` metres ahead of the car, in degrees (unsigned).
    static float TurnAhead(const std::vector<glm::vec3>& lane, glm::vec3 position, float from, float to);
    // The speed the driver wants for the road and traffic ahead.
    static float WantedSpeed(const View& view);
    // The speed at which a bend can be taken: the tightest turn over the stretch ahead sets it.
    static float BendSpeed(const std::vector<glm::vec3>& lane, glm::vec3 position, float reach,
                           float topSpeed);
    // Signed angle in degrees from the car's heading to the direction of target, about world up (positive to
    // the right).
    static float SteerAngle(glm::vec3 position, glm::vec3 forward, glm::vec3 target);

private:
    float steerCredit = 0;
};
