#include "race/AutopilotBrain.h"

#include <algorithm>
#include <cmath>

namespace {
// Sideways speed above which the driver lets go of the steering.
constexpr float kSlideLimit = 9.0f;

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Index of the lane point nearest to position.
size_t Nearest(const std::vector<glm::vec3>& lane, glm::vec3 position) {
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < lane.size(); ++i) {
        float d = glm::distance(Flat(lane[i]), Flat(position));
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

// Heading of the lane at point i, in degrees about world up.
float HeadingAt(const std::vector<glm::vec3>& lane, size_t i) {
    size_t a = std::min(i, lane.size() - 2);
    glm::vec2 d = Flat(lane[a + 1]) - Flat(lane[a]);
    return glm::degrees(std::atan2(d.x, d.y));
}

float WrapDegrees(float a) {
    while (a > 180)
        a -= 360;
    while (a < -180)
        a += 360;
    return a;
}
} // namespace

float AutopilotBrain::LookAhead(float speed) {
    return std::clamp(6.0f + 0.4f * speed, 8.0f, 26.0f);
}

glm::vec3 AutopilotBrain::PointAhead(const std::vector<glm::vec3>& lane, glm::vec3 position, float distance) {
    if (lane.empty()) return position;
    size_t i = Nearest(lane, position);
    glm::vec3 from = position;
    float left = distance;
    for (size_t k = i + 1; k < lane.size(); ++k) {
        float step = glm::distance(Flat(lane[k]), Flat(from));
        if (step >= left) return from + (lane[k] - from) * (left / std::max(step, 1e-4f));
        left -= step;
        from = lane[k];
    }
    return lane.back();
}

float AutopilotBrain::TurnAhead(const std::vector<glm::vec3>& lane, glm::vec3 position, float from,
                                float to) {
    if (lane.size() < 2) return 0;
    glm::vec3 a = PointAhead(lane, position, from);
    glm::vec3 b = PointAhead(lane, a, to - from);
    float ha = HeadingAt(lane, Nearest(lane, a));
    float hb = HeadingAt(lane, Nearest(lane, b));
    // The largest swing of heading over the stretch, so an S-bend counts as a bend.
    float largest = std::fabs(WrapDegrees(hb - ha));
    size_t ia = Nearest(lane, a), ib = Nearest(lane, b);
    for (size_t k = ia; k <= ib && k + 1 < lane.size(); ++k)
        largest = std::max(largest, std::fabs(WrapDegrees(HeadingAt(lane, k) - ha)));
    return largest;
}

float AutopilotBrain::SteerAngle(glm::vec3 position, glm::vec3 forward, glm::vec3 target) {
    glm::vec2 f = Flat(forward), d = Flat(target) - Flat(position);
    if (glm::length(f) < 1e-5f || glm::length(d) < 1e-5f) return 0;
    // Positive when the target lies to the right: z forward, x right.
    return WrapDegrees(glm::degrees(std::atan2(d.x, d.y) - std::atan2(f.x, f.y)));
}

float AutopilotBrain::BendSpeed(const std::vector<glm::vec3>& lane, glm::vec3 position, float reach,
                                float topSpeed) {
    if (lane.size() < 3) return topSpeed;
    // Sideways grip the driver trusts, in metres per second squared.
    constexpr float kGrip = 8.0f;
    size_t first = Nearest(lane, position);
    float wanted = topSpeed;
    float along = 0;
    for (size_t k = first; k + 2 < lane.size() && along < reach; ++k) {
        along += glm::distance(Flat(lane[k + 1]), Flat(lane[k]));
        // The turn over the next 15 m gives the bend's radius there.
        size_t far = std::min(lane.size() - 2, k + 3);
        float turn = std::fabs(WrapDegrees(HeadingAt(lane, far) - HeadingAt(lane, k)));
        if (turn < 1) continue;
        float length = glm::distance(Flat(lane[far]), Flat(lane[k]));
        float radius = length / glm::radians(turn);
        float bendSpeed = std::sqrt(kGrip * radius);
        // A bend further ahead can still be braked for on the way.
        float reachable = std::sqrt(bendSpeed * bendSpeed + 2 * 6.0f * std::max(0.0f, along - 10));
        wanted = std::min(wanted, reachable);
    }
    return std::max(wanted, 7.0f);
}

float AutopilotBrain::WantedSpeed(const View& view) {
    float wanted = BendSpeed(view.lane, view.position, 90, view.topSpeed);
    // Slow for a drop point ahead, so the car stays on the road when it swerves to it.
    if (view.hasDropPoint) {
        float d = glm::distance(Flat(view.dropPoint), Flat(view.position));
        if (d < 60) wanted = std::min(wanted, std::max(12.0f, view.topSpeed * 0.55f));
    }
    // Traffic in the car's path: keep a gap that grows with the speed.
    glm::vec2 f = glm::normalize(Flat(view.forward) + glm::vec2(1e-6f, 0));
    for (glm::vec3 other : view.traffic) {
        glm::vec2 d = Flat(other) - Flat(view.position);
        float along = glm::dot(d, f);
        float side = std::fabs(f.x * d.y - f.y * d.x);
        if (along > 0 && along < 14 + view.speed * 1.2f && side < 3.0f)
            wanted = std::min(wanted, std::max(0.0f, (along - 9.0f) * 0.8f));
    }
    return wanted;
}

AutopilotBrain::Action AutopilotBrain::Decide(const View& view) {
    Action action;
    if (view.lane.size() < 2) return action;
    float lookAhead = LookAhead(view.speed);
    glm::vec3 target = PointAhead(view.lane, view.position, lookAhead);
    // Close to a drop point, aim at it instead of the lane: the zone reaches into the near lane.
    if (view.hasDropPoint) {
        float d = glm::distance(Flat(view.dropPoint), Flat(view.position));
        float angle = std::fabs(SteerAngle(view.position, view.forward, view.dropPoint));
        if (d < 30 && angle < 60) {
            target = view.dropPoint;
            lookAhead = std::max(d, 5.0f);
        }
    }
    float angle = SteerAngle(view.position, view.forward, target);
    // Pure pursuit: the turn rate that brings the car onto the target point, against the rate it turns at.
    float speed = std::max(view.speed, 3.0f);
    float wantedRate = glm::degrees(2 * speed * std::sin(glm::radians(angle)) / lookAhead);
    // Long bends are taken with the steering held in harder, which lets the car slide through them.
    bool longBend = TurnAhead(view.lane, view.position, 0, 45) > 35 && view.speed > view.topSpeed * 0.5f;
    float gain = longBend ? 1.0f / 9.0f : 1.0f / 15.0f;
    float demand = std::clamp((wantedRate - view.yawRate) * gain, -1.0f, 1.0f);
    // A car sliding hard no longer answers the steering; letting go gives its tyres the grip back.
    if (std::fabs(view.slide) > kSlideLimit) demand = 0;
    // A finger cannot press half a key: a small demand becomes a press every few frames.
    steerCredit += std::fabs(demand);
    if (steerCredit >= 1 && std::fabs(demand) > 0.05f) {
        steerCredit -= 1;
        action.steer = demand > 0 ? 1 : -1;
    }
    steerCredit = std::min(steerCredit, 1.0f);
    action.brake = view.speed > WantedSpeed(view) + 1.0f;
    return action;
}
