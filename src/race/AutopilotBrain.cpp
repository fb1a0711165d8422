#include "race/AutopilotBrain.h"

#include <algorithm>
#include <cmath>

namespace {
// How close the car's middle may come to the road's edge.
constexpr float kEdgeMargin = 1.1f;
// How far from a drop point's middle the car passes, well inside the zone that reaches into the near lane.
constexpr float kDropReach = 2.4f;
// How far from an obstacle's reach the car's middle keeps.
constexpr float kObstacleClearance = 1.9f;
// How far a traffic car reaches sideways from its middle.
constexpr float kTrafficReach = 1.2f;
// Sideways grip the driver trusts, in metres per second squared.
constexpr float kGrip = 6.5f;
// Braking the driver plans with, in metres per second squared (the brake does more).
constexpr float kBraking = 7.0f;
// The slowest the driver goes for bends and obstacles: the car only turns above 3 m/s.
constexpr float kSlowest = 5.5f;
// Share of the car's full turn the driver plans to use in a bend.
constexpr float kTurnReserve = 0.75f;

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

// Smooth rise from 0 at a to 1 at b.
float Ramp(float x, float a, float b) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
} // namespace

float AutopilotBrain::LookAhead(float speed) {
    return std::clamp(4.0f + 0.42f * speed, 7.0f, 20.0f);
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

glm::vec3 AutopilotBrain::PointAt(const std::vector<glm::vec3>& lane, float along, glm::vec3* right) {
    if (lane.size() < 2) {
        if (right) *right = glm::vec3(1, 0, 0);
        return lane.empty() ? glm::vec3(0.0f) : lane.front();
    }
    float walked = 0;
    size_t k = 0;
    for (; k + 2 < lane.size(); ++k) {
        float step = glm::distance(Flat(lane[k + 1]), Flat(lane[k]));
        if (walked + step >= along) break;
        walked += step;
    }
    glm::vec3 a = lane[k], b = lane[k + 1];
    float step = std::max(glm::distance(Flat(b), Flat(a)), 1e-4f);
    glm::vec3 d = (b - a) / step;
    if (right) *right = glm::normalize(glm::vec3(d.z, 0, -d.x) + glm::vec3(1e-6f, 0, 0));
    // Beyond either end the lane goes on straight.
    return a + d * (along - walked);
}

AutopilotBrain::LanePlace AutopilotBrain::Place(const std::vector<glm::vec3>& lane, glm::vec3 position) {
    LanePlace place;
    if (lane.size() < 2) return place;
    glm::vec2 q = Flat(position);
    float best = 1e30f, walked = 0;
    glm::vec2 bestStep{0, 1};
    for (size_t k = 0; k + 1 < lane.size(); ++k) {
        glm::vec2 a = Flat(lane[k]), b = Flat(lane[k + 1]);
        glm::vec2 ab = b - a;
        float length = std::max(glm::length(ab), 1e-4f);
        float t = glm::dot(q - a, ab) / (length * length);
        // The ends of the lane reach on straight, so a point behind or beyond it still has a place.
        if (k > 0) t = std::max(t, 0.0f);
        if (k + 2 < lane.size()) t = std::min(t, 1.0f);
        glm::vec2 foot = a + ab * t;
        float d = glm::distance(q, foot);
        if (d < best) {
            best = d;
            place.along = walked + t * length;
            // Right of the lane: z forward, x right.
            float cross = ab.y * (q.x - a.x) - ab.x * (q.y - a.y);
            place.side = cross >= 0 ? d : -d;
            bestStep = ab;
        }
        walked += length;
    }
    // The heading of the nearest step only, worked out once.
    place.heading = glm::degrees(std::atan2(bestStep.x, bestStep.y));
    return place;
}

float AutopilotBrain::TurnAhead(const std::vector<glm::vec3>& lane, glm::vec3 position, float from,
                                float to) {
    if (lane.size() < 2) return 0;
    glm::vec3 a = PointAhead(lane, position, from);
    glm::vec3 b = PointAhead(lane, a, to - from);
    size_t ia = Nearest(lane, a), ib = Nearest(lane, b);
    float ha = HeadingAt(lane, ia);
    // The largest swing of heading over the stretch, so an S-bend counts as a bend.
    float largest = std::fabs(WrapDegrees(HeadingAt(lane, ib) - ha));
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

namespace {
// Something in the way, seen from the lane: where it is, how far it reaches and how far the car's middle
// keeps from its middle.
struct Blocker {
    float along = 0;
    float side = 0;
    float radius = 0;
    float reach = 0;
    bool traffic = false;
};

// Whether a line `side` metres right of the lane passes every blocker of the group.
bool PassesAll(const std::vector<Blocker>& group, float side, bool trafficToo) {
    for (const Blocker& b : group)
        if ((trafficToo || !b.traffic) && std::fabs(side - b.side) < b.reach - 1e-3f) return false;
    return true;
}

// The line past a group of blockers that lie close together along the lane: the free one nearest to where the
// car wants to be anyway, never the line of a crash there. When traffic closes every line, the one free of
// the obstacles: the driver waits there for the traffic to move on.
float LinePast(const std::vector<Blocker>& group, float wanted, float lowest, float highest,
               const std::vector<float>& crashSides) {
    std::vector<float> lines{std::clamp(wanted, lowest, highest), lowest, highest};
    for (const Blocker& b : group) {
        lines.push_back(b.side - b.reach);
        lines.push_back(b.side + b.reach);
    }
    for (bool trafficToo : {true, false}) {
        float best = wanted, bestCost = 1e30f;
        for (float line : lines) {
            if (line < lowest - 1e-3f || line > highest + 1e-3f || !PassesAll(group, line, trafficToo))
                continue;
            float cost = std::fabs(line - wanted);
            for (float crashed : crashSides)
                if (std::fabs(line - crashed) < 2.5f) cost += 100;
            if (cost < bestCost) bestCost = cost, best = line;
        }
        if (bestCost < 1e30f) return best;
    }
    // Nothing fits: the line that overlaps the obstacles least.
    float best = wanted, bestGap = -1e30f;
    for (float line : lines) {
        line = std::clamp(line, lowest, highest);
        float gap = 1e30f;
        for (const Blocker& b : group)
            if (!b.traffic) gap = std::min(gap, std::fabs(line - b.side) - b.reach);
        if (gap > bestGap) bestGap = gap, best = line;
    }
    return best;
}
} // namespace

float AutopilotBrain::WantedSide(const View& view, float along) {
    const float lowest = -view.laneOffset - view.roadHalfWidth + kEdgeMargin;
    const float highest = view.roadHalfWidth - view.laneOffset - kEdgeMargin;
    float side = 0;
    if (view.hasDropPoint) {
        LanePlace drop = Place(view.lane, view.dropPoint);
        // Through the zone: close to the drop point, but never off the road.
        float toward = drop.side > 0 ? drop.side - kDropReach : drop.side + kDropReach;
        float weight = Ramp(along, drop.along - 45, drop.along - 12) *
                       (1 - Ramp(along, drop.along + 4, drop.along + 20));
        side = weight * std::clamp(toward, lowest, highest);
    }
    // Obstacles and traffic on the road, in driving order; those beside it and not reaching into it (a
    // lamppost or a rock on the verge) are not in the way.
    std::vector<Blocker> blockers;
    auto add = [&](glm::vec3 position, float radius, bool traffic) {
        LanePlace at = Place(view.lane, position);
        if (at.side - radius > highest + 1.0f || at.side + radius < lowest - 1.0f) return;
        blockers.push_back({at.along, at.side, radius, radius + kObstacleClearance, traffic});
    };
    for (const Obstacle& obstacle : view.obstacles)
        add(obstacle.position, obstacle.radius, false);
    for (glm::vec3 other : view.traffic)
        add(other, kTrafficReach, true);
    std::sort(blockers.begin(), blockers.end(),
              [](const Blocker& a, const Blocker& b) { return a.along < b.along; });

    // Blockers closer along the lane than a car's length and a bit make one group, passed on one line. The
    // car moves over well before it, early enough at speed to still make the swerve.
    const float lead = 25 + 0.5f * view.speed;
    std::vector<Blocker> group;
    std::vector<float> crashSides;
    for (size_t first = 0; first < blockers.size();) {
        size_t last = first + 1;
        float from = blockers[first].along - blockers[first].radius;
        float to = blockers[first].along + blockers[first].radius;
        while (last < blockers.size() && blockers[last].along - blockers[last].radius < to + 6) {
            from = std::min(from, blockers[last].along - blockers[last].radius);
            to = std::max(to, blockers[last].along + blockers[last].radius);
            ++last;
        }
        float weight = Ramp(along, from - lead, from - 4) * (1 - Ramp(along, to + 3, to + 11));
        if (weight > 0) {
            group.assign(blockers.begin() + static_cast<long>(first),
                         blockers.begin() + static_cast<long>(last));
            crashSides.clear();
            for (const Crash& crash : view.crashes) {
                LanePlace at = Place(view.lane, crash.position);
                if (at.along > from - 12 && at.along < to + 4) crashSides.push_back(crash.side);
            }
            side += weight * (LinePast(group, side, lowest, highest, crashSides) - side);
        }
        first = last;
    }
    return side;
}

namespace {
// The speed from which the car can still brake, over `ahead` metres, to take a bend of curvature `bend`
// (1 / radius) held by its tyres and turned in time by its steering.
float BendLimit(const AutopilotBrain::View& view, float fullTurn, float bend, float ahead) {
    if (bend <= 1e-4f) return view.topSpeed;
    // The turn the car can make, in radians per second per (speed + 6).
    float turn = glm::radians(fullTurn) * kTurnReserve;
    float bendSpeed = std::sqrt(kGrip / bend);
    if (bend > turn) bendSpeed = std::min(bendSpeed, 6 * turn / (bend - turn));
    return std::sqrt(bendSpeed * bendSpeed + 2 * kBraking * std::max(0.0f, ahead - 0.5f * view.speed));
}
} // namespace

float AutopilotBrain::WantedSpeed(const View& view, float fullTurn) {
    float wanted = view.topSpeed;
    const std::vector<glm::vec3>& lane = view.lane;
    if (lane.size() >= 3) {
        LanePlace here = Place(lane, view.position);
        size_t first = Nearest(lane, view.position);
        float ahead = 0;
        for (size_t k = first; k + 2 < lane.size() && ahead < 110; ++k) {
            glm::vec3 a = lane[k];
            // The bend over the next 15 m gives its radius there.
            size_t far = std::min(lane.size() - 2, k + 3);
            float swing = std::fabs(WrapDegrees(HeadingAt(lane, far) - HeadingAt(lane, k)));
            float length = glm::distance(Flat(lane[far]), Flat(a));
            ahead = Place(lane, a).along - here.along;
            if (swing < 1 || length < 1) continue;
            wanted = std::min(
                wanted, std::max(kSlowest, BendLimit(view, fullTurn, glm::radians(swing) / length, ahead)));
        }
        // Moving over toward a drop point or round an obstacle bends the path too: a sideways move of d
        // metres within s metres takes two arcs of curvature about 4 d / s^2.
        for (float ahead = 10; ahead <= 50; ahead += 10) {
            float move = std::fabs(WantedSide(view, here.along + ahead) - here.side);
            wanted = std::min(wanted,
                              std::max(kSlowest, BendLimit(view, fullTurn, 4 * move / (ahead * ahead), 0)));
        }
    }
    // Slow down toward a drop point, so the car stays on the road while it moves over to it.
    if (view.hasDropPoint) {
        float d = glm::distance(Flat(view.dropPoint), Flat(view.position));
        wanted = std::min(wanted, std::max(13.0f, 13.0f + (d - 40) * 0.5f));
    }
    // Traffic and obstacles still in the car's path once it has moved over as far as it can: keep a gap
    // that grows with the speed.
    if (lane.size() >= 2) {
        LanePlace here = Place(lane, view.position);
        // Where the car will be: on its way from where it is now to where it wants to be.
        auto keepGap = [&](glm::vec3 other, float reach, float slowest) {
            LanePlace at = Place(lane, other);
            float along = at.along - here.along;
            if (along <= 0 || along > 14 + view.speed * 1.2f) return;
            float side = here.side + (WantedSide(view, at.along) - here.side) * std::min(1.0f, along / 25);
            if (std::fabs(side - at.side) >= reach + 1.0f) return;
            wanted = std::min(wanted, std::max(slowest, (along - 9.0f) * 0.8f));
        };
        // Behind traffic it waits; past a standing obstacle it creeps, fast enough to steer.
        for (glm::vec3 other : view.traffic)
            keepGap(other, kTrafficReach, 0);
        for (const Obstacle& obstacle : view.obstacles)
            keepGap(obstacle.position, obstacle.radius, kSlowest);
    }
    return wanted;
}

AutopilotBrain::Action AutopilotBrain::Decide(const View& view) {
    Action action;
    if (view.lane.size() < 2) return action;
    float speed = std::max(view.speed, 3.0f);

    // Pure pursuit of a point ahead on the path the driver wants: the lane, moved over toward a drop point or
    // around an obstacle.
    LanePlace here = Place(view.lane, view.position);
    float lookAhead = LookAhead(view.speed);
    float at = here.along + lookAhead;
    glm::vec3 right(1, 0, 0);
    // The lane's point first: it also gives the right-hand direction the wanted side is measured along.
    glm::vec3 target = PointAt(view.lane, at, &right);
    target += right * WantedSide(view, at);
    float angle = SteerAngle(view.position, view.forward, target);
    float distance = std::max(glm::distance(Flat(target), Flat(view.position)), 3.0f);
    float wantedRate = glm::degrees(2 * speed * std::sin(glm::radians(angle)) / distance);

    // The turn rate it wants, against the rate the car makes with the key held: a share of the time pressed,
    // and more while the car turns slower than wanted.
    float full = fullTurn * (speed + 6);
    float demand = wantedRate / full + 0.9f * (wantedRate - view.yawRate) / full;
    // In a long bend at speed it leans on the steering, so the tail steps out and the car drifts through.
    bool longBend = TurnAhead(view.lane, view.position, 0, 50) > 45 && view.speed > view.topSpeed * 0.55f;
    if (longBend && std::fabs(view.slide) < 4 && std::fabs(wantedRate) > full * 0.45f) demand *= 1.6f;
    demand = std::clamp(demand, -1.0f, 1.0f);

    // A finger cannot press half a key: the demand becomes presses spread over the frames.
    steerCredit += demand;
    if (steerCredit > 0.5f) {
        action.steer = 1;
        steerCredit -= 1;
    } else if (steerCredit < -0.5f) {
        action.steer = -1;
        steerCredit += 1;
    }
    steerCredit = std::clamp(steerCredit, -1.0f, 1.0f);

    // The feel for the car: with the key held for a while and the tyres gripping, the turn it makes tells how
    // hard it turns.
    pressAverage += (static_cast<float>(action.steer) - pressAverage) * 0.08f;
    bool onRoad = std::fabs(here.side + view.laneOffset) < view.roadHalfWidth - 0.5f;
    if (onRoad && std::fabs(pressAverage) > 0.9f && std::fabs(view.slide) < 3 && view.speed > 6 &&
        view.yawRate * pressAverage > 0) {
        float felt = std::fabs(view.yawRate / pressAverage) / (view.speed + 6);
        fullTurn = std::clamp(fullTurn + (felt - fullTurn) * 0.02f, 1.5f, 6.0f);
    }

    action.brake = view.speed > WantedSpeed(view, fullTurn) + 0.5f;
    return action;
}
