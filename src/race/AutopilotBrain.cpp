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
// A drift: the slowest the driver throws the car in, how far ahead it looks for the bend and how much that
// bend turns at least, the slide that means the tail is out, how far past the lane the car may point while
// it is thrown in and while it is held, and how far over its wanted speed it lets the sliding car run.
constexpr float kDriftSpeed = 17;
constexpr float kDriftReach = 45;
constexpr float kDriftBend = 40;
// The most a bend worth drifting through turns over any 15 m of it.
constexpr float kDriftSharpest = 25;
constexpr float kDriftSlide = 6;
constexpr float kDriftOverturn = 30;
constexpr float kDriftHold = 8;
constexpr float kDriftBrakeMargin = 4;
// How far before such a bend the driver keeps its speed up for it, and the grip it counts on in the slide.
constexpr float kDriftApproach = 40;
constexpr float kDriftGrip = 9.5f;

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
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

float AutopilotBrain::TurnAhead(const AutopilotLane& lane, glm::vec3 position, float from, float to) {
    if (lane.size() < 2) return 0;
    glm::vec3 a = lane.PointAhead(position, from);
    glm::vec3 b = lane.PointAhead(a, to - from);
    size_t ia = lane.Nearest(a), ib = lane.Nearest(b);
    float ha = lane.HeadingAt(ia);
    // The largest swing of heading over the stretch, so an S-bend counts as a bend.
    float largest = std::fabs(WrapDegrees(lane.HeadingAt(ib) - ha));
    for (size_t k = ia; k <= ib && k + 1 < lane.size(); ++k)
        largest = std::max(largest, std::fabs(WrapDegrees(lane.HeadingAt(k) - ha)));
    return largest;
}

float AutopilotBrain::SteerAngle(glm::vec3 position, glm::vec3 forward, glm::vec3 target) {
    glm::vec2 f = Flat(forward), d = Flat(target) - Flat(position);
    if (glm::length(f) < 1e-5f || glm::length(d) < 1e-5f) return 0;
    // Positive when the target lies to the right: z forward, x right.
    return WrapDegrees(glm::degrees(std::atan2(d.x, d.y) - std::atan2(f.x, f.y)));
}

namespace {
// Whether a line `side` metres right of the lane passes every blocker from first to last.
template <typename Blocker>
bool PassesAll(const Blocker* first, const Blocker* last, float side, bool trafficToo) {
    for (const Blocker* b = first; b != last; ++b)
        if ((trafficToo || !b->traffic) && std::fabs(side - b->side) < b->reach - 1e-3f) return false;
    return true;
}
} // namespace

void AutopilotBrain::Sight::Look(const View& view) {
    lowest = -view.laneOffset - view.roadHalfWidth + kEdgeMargin;
    highest = view.roadHalfWidth - view.laneOffset - kEdgeMargin;
    here = view.lane.PlaceOf(view.position);
    hasDropPoint = view.hasDropPoint;
    if (hasDropPoint) drop = view.lane.PlaceOf(view.dropPoint);
    // The driver looks round for traffic and obstacles only every few frames, and the lane changes only
    // from segment to segment: what lies where stays the same until one of them changes.
    auto samePlace = [](glm::vec3 a, glm::vec3 b) { return a == b; };
    bool unchanged =
        seenLane == view.lane.revision() && seenLowest == lowest && seenHighest == highest &&
        std::equal(view.obstacles.begin(), view.obstacles.end(), seenObstacles.begin(), seenObstacles.end(),
                   [&](const Obstacle& a, const Obstacle& b) {
                       return samePlace(a.position, b.position) && a.radius == b.radius;
                   }) &&
        std::equal(view.traffic.begin(), view.traffic.end(), seenTraffic.begin(), seenTraffic.end(),
                   samePlace) &&
        std::equal(view.crashes.begin(), view.crashes.end(), seenCrashes.begin(), seenCrashes.end(),
                   [&](const Crash& a, const Crash& b) {
                       return samePlace(a.position, b.position) && a.side == b.side;
                   });
    if (unchanged) return;
    seenLane = view.lane.revision();
    seenLowest = lowest;
    seenHighest = highest;
    seenObstacles.assign(view.obstacles.begin(), view.obstacles.end());
    seenTraffic.assign(view.traffic.begin(), view.traffic.end());
    seenCrashes.assign(view.crashes.begin(), view.crashes.end());

    // Obstacles and traffic on the road, in driving order; those beside it and not reaching into it (a
    // lamppost or a rock on the verge) are not in the way.
    obstaclePlaces.clear();
    for (const Obstacle& obstacle : view.obstacles)
        obstaclePlaces.push_back(view.lane.PlaceOf(obstacle.position));
    trafficPlaces.clear();
    for (glm::vec3 other : view.traffic)
        trafficPlaces.push_back(view.lane.PlaceOf(other));
    blockers.clear();
    auto add = [&](const LanePlace& at, float radius, bool traffic) {
        if (at.side - radius > highest + 1.0f || at.side + radius < lowest - 1.0f) return;
        blockers.push_back({at.along, at.side, radius, radius + kObstacleClearance, traffic});
    };
    for (size_t i = 0; i < view.obstacles.size(); ++i)
        add(obstaclePlaces[i], view.obstacles[i].radius, false);
    for (const LanePlace& at : trafficPlaces)
        add(at, kTrafficReach, true);
    std::sort(blockers.begin(), blockers.end(),
              [](const Blocker& a, const Blocker& b) { return a.along < b.along; });

    // Blockers closer along the lane than a car's length and a bit make one group, passed on one line; a
    // crash near a group counts against the line it was on.
    groups.clear();
    crashSides.clear();
    lines.clear();
    for (size_t first = 0; first < blockers.size();) {
        Group group;
        group.first = first;
        size_t last = first + 1;
        float from = blockers[first].along - blockers[first].radius;
        float to = blockers[first].along + blockers[first].radius;
        while (last < blockers.size() && blockers[last].along - blockers[last].radius < to + 6) {
            from = std::min(from, blockers[last].along - blockers[last].radius);
            to = std::max(to, blockers[last].along + blockers[last].radius);
            ++last;
        }
        group.last = last;
        group.from = from;
        group.to = to;
        group.firstCrash = crashSides.size();
        for (const Crash& crash : view.crashes) {
            LanePlace at = view.lane.PlaceOf(crash.position);
            if (at.along > from - 12 && at.along < to + 4) crashSides.push_back(crash.side);
        }
        group.lastCrash = crashSides.size();
        // The lines worth trying besides the wanted one: along the road's edges and along every blocker's.
        group.firstLine = lines.size();
        lines.push_back(lowest);
        lines.push_back(highest);
        for (size_t b = first; b < last; ++b) {
            lines.push_back(blockers[b].side - blockers[b].reach);
            lines.push_back(blockers[b].side + blockers[b].reach);
        }
        group.lastLine = lines.size();
        groups.push_back(group);
        first = last;
    }
}

// The free line past a group nearest to where the car wants to be anyway, never the line of a crash there.
// When traffic closes every line, the one free of the obstacles: the driver waits there for the traffic to
// move on.
float AutopilotBrain::LinePast(const Sight& sight, const Group& group, float wanted) {
    const float lowest = sight.lowest, highest = sight.highest;
    const Blocker* first = sight.blockers.data() + group.first;
    const Blocker* last = sight.blockers.data() + group.last;
    // The wanted line itself, kept on the road, is tried first, then the group's own lines.
    const float own = std::clamp(wanted, lowest, highest);
    auto eachLine = [&](auto&& look) {
        look(own);
        for (size_t i = group.firstLine; i < group.lastLine; ++i)
            look(sight.lines[i]);
    };
    for (bool trafficToo : {true, false}) {
        float best = wanted, bestCost = 1e30f;
        eachLine([&](float line) {
            if (line < lowest - 1e-3f || line > highest + 1e-3f || !PassesAll(first, last, line, trafficToo))
                return;
            float cost = std::fabs(line - wanted);
            for (size_t c = group.firstCrash; c < group.lastCrash; ++c)
                if (std::fabs(line - sight.crashSides[c]) < 2.5f) cost += 100;
            if (cost < bestCost) bestCost = cost, best = line;
        });
        if (bestCost < 1e30f) return best;
    }
    // Nothing fits: the line that overlaps the obstacles least.
    float best = wanted, bestGap = -1e30f;
    eachLine([&](float line) {
        line = std::clamp(line, lowest, highest);
        float gap = 1e30f;
        for (const Blocker* b = first; b != last; ++b)
            if (!b->traffic) gap = std::min(gap, std::fabs(line - b->side) - b->reach);
        if (gap > bestGap) bestGap = gap, best = line;
    });
    return best;
}

float AutopilotBrain::WantedSide(const View& view, float along) {
    Sight sight;
    sight.Look(view);
    return WantedSide(view, sight, along);
}

float AutopilotBrain::WantedSide(const View& view, const Sight& sight, float along) {
    float side = 0;
    if (sight.hasDropPoint) {
        const LanePlace& drop = sight.drop;
        // Through the zone: close to the drop point, but never off the road.
        float toward = drop.side > 0 ? drop.side - kDropReach : drop.side + kDropReach;
        float weight = Ramp(along, drop.along - 45, drop.along - 12) *
                       (1 - Ramp(along, drop.along + 4, drop.along + 20));
        side = weight * std::clamp(toward, sight.lowest, sight.highest);
    }
    // The car moves over well before a group of blockers, early enough at speed to still make the swerve.
    const float lead = 25 + 0.5f * view.speed;
    for (const Group& group : sight.groups) {
        float weight =
            Ramp(along, group.from - lead, group.from - 4) * (1 - Ramp(along, group.to + 3, group.to + 11));
        if (weight > 0) side += weight * (LinePast(sight, group, side) - side);
    }
    return side;
}

namespace {
// The speed from which the car can still brake, over `ahead` metres, to take a bend of curvature `bend`
// (1 / radius) held by its tyres and turned in time by its steering.
float BendLimit(const AutopilotBrain::View& view, float fullTurn, float bend, float ahead, float grip) {
    if (bend <= 1e-4f) return view.topSpeed;
    // The turn the car can make, in radians per second per (speed + 6).
    float turn = glm::radians(fullTurn) * kTurnReserve;
    float bendSpeed = std::sqrt(grip / bend);
    if (bend > turn) bendSpeed = std::min(bendSpeed, 6 * turn / (bend - turn));
    return std::sqrt(bendSpeed * bendSpeed + 2 * kBraking * std::max(0.0f, ahead - 0.5f * view.speed));
}
} // namespace

float AutopilotBrain::WantedSpeed(const View& view, float fullTurn) {
    Sight sight;
    sight.Look(view);
    return WantedSpeed(view, sight, fullTurn, kGrip, true);
}

float AutopilotBrain::WantedSpeed(const View& view, const Sight& sight, float fullTurn, float grip,
                                  bool movesOver) {
    float wanted = view.topSpeed;
    const AutopilotLane& lane = view.lane;
    const LanePlace& here = sight.here;
    if (lane.size() >= 3) {
        size_t first = lane.Nearest(view.position);
        float ahead = 0;
        for (size_t k = first; k + 2 < lane.size() && ahead < 110; ++k) {
            glm::vec3 a = lane[k];
            // The bend over the next 15 m gives its radius there.
            size_t far = std::min(lane.size() - 2, k + 3);
            float swing = std::fabs(WrapDegrees(lane.HeadingAt(far) - lane.HeadingAt(k)));
            float length = glm::distance(Flat(lane[far]), Flat(a));
            ahead = lane.AlongOfPoint(k) - here.along;
            if (swing < 1 || length < 1) continue;
            wanted = std::min(
                wanted,
                std::max(kSlowest, BendLimit(view, fullTurn, glm::radians(swing) / length, ahead, grip)));
        }
        // Moving over toward a drop point or round an obstacle bends the path too: a sideways move of d
        // metres within s metres takes two arcs of curvature about 4 d / s^2. (Not in a drift, which is off
        // the lane on purpose and has nothing to move round.)
        for (float ahead = 10; movesOver && ahead <= 50; ahead += 10) {
            float move = std::fabs(WantedSide(view, sight, here.along + ahead) - here.side);
            wanted = std::min(
                wanted, std::max(kSlowest, BendLimit(view, fullTurn, 4 * move / (ahead * ahead), 0, kGrip)));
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
        // Where the car will be: on its way from where it is now to where it wants to be.
        auto keepGap = [&](const LanePlace& at, float reach, float slowest) {
            float along = at.along - here.along;
            if (along <= 0 || along > 14 + view.speed * 1.2f) return;
            float side =
                here.side + (WantedSide(view, sight, at.along) - here.side) * std::min(1.0f, along / 25);
            if (std::fabs(side - at.side) >= reach + 1.0f) return;
            wanted = std::min(wanted, std::max(slowest, (along - 9.0f) * 0.8f));
        };
        // Behind traffic it waits; past a standing obstacle it creeps, fast enough to steer.
        for (const LanePlace& at : sight.trafficPlaces)
            keepGap(at, kTrafficReach, 0);
        for (size_t i = 0; i < view.obstacles.size(); ++i)
            keepGap(sight.obstaclePlaces[i], view.obstacles[i].radius, kSlowest);
    }
    return wanted;
}

AutopilotBrain::Action AutopilotBrain::Decide(const View& view) {
    Action action;
    if (view.lane.size() < 2) return action;
    float speed = std::max(view.speed, 3.0f);
    sight.Look(view);

    // Pure pursuit of a point ahead on the path the driver wants: the lane, moved over toward a drop point or
    // around an obstacle.
    const LanePlace& here = sight.here;
    float lookAhead = LookAhead(view.speed);
    float at = here.along + lookAhead;
    glm::vec3 right(1, 0, 0);
    // The lane's point first: it also gives the right-hand direction the wanted side is measured along.
    glm::vec3 target = view.lane.PointAt(at, &right);
    target += right * WantedSide(view, sight, at);
    float angle = SteerAngle(view.position, view.forward, target);
    float distance = std::max(glm::distance(Flat(target), Flat(view.position)), 3.0f);
    float wantedRate = glm::degrees(2 * speed * std::sin(glm::radians(angle)) / distance);

    // The turn rate it wants, against the rate the car makes with the key held: a share of the time pressed,
    // and more while the car turns slower than wanted.
    float full = fullTurn * (speed + 6);
    float demand = wantedRate / full + 0.9f * (wantedRate - view.yawRate) / full;
    // In a long bend at speed it throws the car in, so the tail steps out, and holds it in the slide through
    // the bend.
    demand = std::clamp(demand + DriftLean(view, angle), -1.0f, 1.0f);
    // Thrown in, the key is held toward the bend whatever the aim says.
    if (driftSide != 0 && driftTurningIn) demand = static_cast<float>(driftSide);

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

    // Into a bend it means to drift through, the driver keeps its speed up; in the slide it lets the car run
    // on, as the slide itself slows it.
    bool drifting = driftSide != 0 || DriftBendAhead(view, kDriftApproach) != 0;
    float brakeMargin = driftSide != 0 ? kDriftBrakeMargin : 0.5f;
    float wanted = WantedSpeed(view, sight, fullTurn, drifting ? kDriftGrip : kGrip, driftSide == 0);
    action.brake = view.speed > wanted + brakeMargin;
    return action;
}

float AutopilotBrain::BendAhead(const AutopilotLane& lane, const LanePlace& here, float from, float to) {
    size_t a = lane.Nearest(lane.PointAt(here.along + from));
    size_t b = lane.Nearest(lane.PointAt(here.along + to));
    return WrapDegrees(lane.HeadingAt(b) - lane.HeadingAt(a));
}

bool AutopilotBrain::ClearAhead(float reach) const {
    const float here = sight.here.along;
    if (sight.hasDropPoint && sight.drop.along - here < reach + 20) return false;
    for (const Group& group : sight.groups)
        if (group.to > here - 5 && group.from < here + reach) return false;
    return true;
}

int AutopilotBrain::DriftBendAhead(const View& view, float within) const {
    // A long bend that starts within reach: the lane turns one way a good deal over the stretch from there,
    // and its start already turns that way.
    const LanePlace& here = sight.here;
    for (float from = 0; from <= within; from += 5) {
        float bend = BendAhead(view.lane, here, from, from + kDriftReach);
        float start = BendAhead(view.lane, here, from, from + 15);
        if (std::fabs(bend) < kDriftBend || start * bend < 0 || std::fabs(start) < 6) continue;
        // Long and wide, not sharp: a sharp bend takes braking that kills the slide.
        float sharpest = 0;
        for (float at = from; at + 15 <= from + kDriftReach; at += 5)
            sharpest = std::max(sharpest, std::fabs(BendAhead(view.lane, here, at, at + 15)));
        if (sharpest > kDriftSharpest) continue;
        if (!ClearAhead(from + kDriftReach)) return 0;
        return bend > 0 ? 1 : -1;
    }
    return 0;
}

float AutopilotBrain::DriftLean(const View& view, float angle) {
    const LanePlace& here = sight.here;
    // How far the car slides out of the bend: the tail steps out to the side the car turns to.
    auto slideOut = [&](int side) { return -static_cast<float>(side) * view.slide; };
    if (driftSide == 0) {
        if (view.speed < kDriftSpeed) return 0;
        driftSide = DriftBendAhead(view, 0);
        if (driftSide == 0) return 0;
        driftFrames = 0;
        driftTurningIn = true;
    }
    ++driftFrames;
    const float side = static_cast<float>(driftSide);
    // The road left on the inside and on the outside of the bend, from the car's middle.
    float inside = driftSide > 0 ? sight.highest - here.side : here.side - sight.lowest;
    float outside = driftSide > 0 ? here.side - sight.lowest : sight.highest - here.side;
    // How far the car points past where it should be going, into the bend.
    float overturn = -side * angle;
    float rest = BendAhead(view.lane, here, 0, 20) * side;
    bool over = rest < 4 || overturn > kDriftOverturn || inside < -0.6f || outside < -0.6f ||
                !ClearAhead(30) || driftFrames > 240;
    if (over) {
        driftSide = 0;
        return 0;
    }
    if (driftTurningIn) {
        // The key is held toward the bend (see Decide) until the tail steps out.
        if (slideOut(driftSide) > kDriftSlide || driftFrames > 90) driftTurningIn = false;
        return 0;
    }
    // Holding the line: the key stays toward the bend while the car still points into it no further than the
    // lane; the pursuit takes over again when the slide dies out.
    if (slideOut(driftSide) < 2.5f) {
        driftSide = 0;
        return 0;
    }
    return overturn < kDriftHold ? side : 0.0f;
}
