/*
 * Checks AutopilotLane's lookups against a slow reference that scans the same lane step by step.
 * Road lays out the lanes, PlacesAround spreads query places over and about them, and
 * ExpectSameAsWalk puts the same questions to both sides and demands equal floats, not close ones.
 * One test builds each lane whole, one grows and trims it as a moving window, and the last covers
 * lanes of fewer than two points.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "race/AutopilotLane.h"

namespace {

// World z becomes the vector's y, so in the code below ab.y is the step along z.
glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// The lookups done the plain way, over every step and every point, as the lane must answer them.
struct Walk {
    const std::vector<glm::vec3>& lane;

    // The strict comparison keeps the first of equally near points, a tie the lane has to break
    // the same way.
    size_t Nearest(glm::vec3 position) const {
        size_t best = 0;
        float bestDistance = 1e30f;
        for (size_t i = 0; i < lane.size(); ++i) {
            float d = glm::distance(Flat(lane[i]), Flat(position));
            if (d < bestDistance) bestDistance = d, best = i;
        }
        return best;
    }
    // Projects the place onto each step and keeps the nearest. On a lane from z 0 to z 5, a place
    // at x 2, z -3 gives t = -3 * 5 / 25 = -0.6, so along is -3 and side is +2.
    AutopilotLane::Place PlaceOf(glm::vec3 position) const {
        AutopilotLane::Place place;
        if (lane.size() < 2) return place;
        glm::vec2 q = Flat(position);
        float best = 1e30f, walked = 0;
        for (size_t k = 0; k + 1 < lane.size(); ++k) {
            glm::vec2 a = Flat(lane[k]), ab = Flat(lane[k + 1]) - a;
            float length = std::max(glm::length(ab), 1e-4f);
            float t = glm::dot(q - a, ab) / (length * length);
            // Inner ends are clamped, but the first step runs on backwards and the last one
            // forwards, so along can be negative or exceed the lane's length.
            if (k > 0) t = std::max(t, 0.0f);
            if (k + 2 < lane.size()) t = std::min(t, 1.0f);
            float d = glm::distance(q, a + ab * t);
            if (d < best) {
                best = d;
                place.along = walked + t * length;
                float cross = ab.y * (q.x - a.x) - ab.x * (q.y - a.y);
                place.side = cross >= 0 ? d : -d;
                place.heading = glm::degrees(std::atan2(ab.x, ab.y));
            }
            walked += length;
        }
        return place;
    }
    // Uses up the distance step by step from the point after the nearest. With points at z 0, 5
    // and 10, a place at z 2 and 4 m to go, 3 m reach z 5 and the last 1 m ends at z 6. If the
    // lane runs out first, its last point is the answer.
    glm::vec3 PointAhead(glm::vec3 position, float distance) const {
        glm::vec3 from = position;
        for (size_t k = Nearest(position) + 1; k < lane.size(); ++k) {
            float step = glm::distance(Flat(lane[k]), Flat(from));
            if (step >= distance) return from + (lane[k] - from) * (distance / std::max(step, 1e-4f));
            distance -= step;
            from = lane[k];
        }
        return lane.back();
    }
    glm::vec3 PointAt(float along, glm::vec3* right) const {
        float walked = 0;
        size_t k = 0;
        // Ending on the last step keeps k + 1 valid and lets a length past the end run on along
        // that step; a negative length runs back along the first.
        for (; k + 2 < lane.size(); ++k) {
            float step = glm::distance(Flat(lane[k + 1]), Flat(lane[k]));
            if (walked + step >= along) break;
            walked += step;
        }
        glm::vec3 a = lane[k], b = lane[k + 1];
        // Dividing by the flat length makes d one metre on the ground, with any slope carried in
        // y. The tiny x added below keeps normalize from dividing by zero on a step of no length.
        glm::vec3 d = (b - a) / std::max(glm::distance(Flat(b), Flat(a)), 1e-4f);
        *right = glm::normalize(glm::vec3(d.z, 0, -d.x) + glm::vec3(1e-6f, 0, 0));
        return a + d * (along - walked);
    }
};

// A road of 5 m steps that turns by the given degrees per step, stretch by stretch.
std::vector<glm::vec3> Road(glm::vec3 start, float heading,
                            const std::vector<std::pair<int, float>>& stretches) {
    std::vector<glm::vec3> points{start};
    for (auto [steps, turn] : stretches)
        for (int i = 0; i < steps; ++i) {
            // The turn comes before the step: a stretch of {12, 4} from heading 30 sets off at 34
            // and ends at 78.
            heading += turn;
            start += 5.0f * glm::vec3(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
            points.push_back(start);
        }
    return points;
}

// Places all over the lane and well around it: on it, beside it, behind its start, past its end, far off.
std::vector<glm::vec3> PlacesAround(const std::vector<glm::vec3>& lane) {
    glm::vec2 low = Flat(lane.front()), high = low;
    for (glm::vec3 p : lane)
        low = glm::min(low, Flat(p)), high = glm::max(high, Flat(p));
    std::vector<glm::vec3> places;
    for (float x = low.x - 60; x <= high.x + 60; x += 3.7f)
        for (float z = low.y - 60; z <= high.y + 60; z += 3.7f)
            places.push_back({x, 1, z});
    for (glm::vec3 p : lane)
        places.push_back(p), places.push_back(p + glm::vec3(0.3f, 0, -2.1f));
    places.push_back({1e4f, 0, -1e4f});
    return places;
}

// Needs a lane of at least two points. A failed ASSERT leaves only this function, so the calling
// test carries on.
void ExpectSameAsWalk(const AutopilotLane& lane) {
    const std::vector<glm::vec3>& points = lane.points();
    Walk walk{points};
    for (glm::vec3 q : PlacesAround(points)) {
        SCOPED_TRACE(testing::Message() << "at " << q.x << ", " << q.z);
        AutopilotLane::Place got = lane.PlaceOf(q), want = walk.PlaceOf(q);
        ASSERT_EQ(got.along, want.along);
        ASSERT_EQ(got.side, want.side);
        ASSERT_EQ(got.heading, want.heading);
        ASSERT_EQ(lane.Nearest(q), walk.Nearest(q));
        ASSERT_EQ(lane.PointAhead(q, 17), walk.PointAhead(q, 17));
    }
    float length = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k)
        length += glm::distance(Flat(points[k]), Flat(points[k + 1]));
    for (float along = -20; along < length + 20; along += 1.3f) {
        SCOPED_TRACE(along);
        glm::vec3 gotRight, wantRight;
        ASSERT_EQ(lane.PointAt(along, &gotRight), walk.PointAt(along, &wantRight));
        ASSERT_EQ(gotRight, wantRight);
    }
    for (size_t i = 0; i < points.size(); ++i)
        ASSERT_EQ(lane.AlongOfPoint(i), walk.PlaceOf(points[i]).along) << i;
}

struct Shape {
    const char* name;
    std::vector<glm::vec3> points;
};

std::vector<Shape> Shapes() {
    std::vector<glm::vec3> doubled = Road({3, 0, -40}, 30, {{12, 4}, {10, -9}});
    // A point given twice makes a step of no length.
    doubled.insert(doubled.begin() + 7, doubled[7]);
    // The loop turns 80 * 4.5 = 360 degrees, so its two ends meet and compete for the places near
    // them. With two points the single step is both first and last, and neither end is clamped.
    return {
        {"straight", Road({0, 0.2f, -10}, 0, {{40, 0}})},
        {"s-bends", Road({100, 0, 50}, -70, {{10, 9}, {12, -12}, {8, 0}, {15, 6}})},
        // A hairpin brings the lane back beside itself: the nearest step can lie far along it.
        {"hairpin", Road({-20, 0, 0}, 0, {{14, 0}, {12, 15}, {14, 0}, {6, -15}})},
        {"loop", Road({0, 0, 0}, 45, {{80, 4.5f}})},
        {"doubled point", doubled},
        {"two points", {{0, 0, 0}, {0, 0, 5}}},
    };
}

TEST(AutopilotLaneTest, LookupsGiveWhatAWalkOverEveryPointGives) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        ExpectSameAsWalk(AutopilotLane(shape.points));
    }
}

TEST(AutopilotLaneTest, LookupsStayExactAsTheLaneLosesPointsBehindAndGainsThemAhead) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const std::vector<glm::vec3>& all = shape.points;
        if (all.size() < 12) continue;
        // Built the way the driver follows the road: a few segments in sight, the oldest dropped as new ones
        // come, so that the first point, and with it every length along the lane, moves on.
        AutopilotLane lane;
        size_t from = 0, to = 0;
        for (size_t segment : {9u, 6u, 13u, 5u, 11u, 7u, 15u}) {
            // Falls to 0 once the shape is used up, so extending by no points is tried too.
            size_t more = std::min(segment, all.size() - to);
            lane.Extend(all.data() + to, more);
            to += more;
            if (to - from > 24) {
                // Keeps a window of 24 points: after 9 + 6 + 13 = 28 points, 4 are dropped and
                // points 4 to 28 remain.
                size_t drop = to - from - 24;
                lane.TrimFront(drop);
                from += drop;
            }
            SCOPED_TRACE(testing::Message() << "points " << from << " to " << to);
            ASSERT_EQ(lane.points(), std::vector<glm::vec3>(all.begin() + static_cast<long>(from),
                                                            all.begin() + static_cast<long>(to)));
            ExpectSameAsWalk(lane);
        }
    }
}

TEST(AutopilotLaneTest, AnEmptyOrSinglePointLaneHasNoPlaceButDoesNotFail) {
    // Expected values are written out here because Walk cannot serve such lanes: its PointAhead
    // reads the last point and its PointAt reads two.
    AutopilotLane lane;
    EXPECT_EQ(lane.PlaceOf({3, 0, 4}).along, 0);
    EXPECT_EQ(lane.PointAhead({3, 0, 4}, 10), glm::vec3(3, 0, 4));
    glm::vec3 right;
    EXPECT_EQ(lane.PointAt(5, &right), glm::vec3(0.0f));
    EXPECT_EQ(right, glm::vec3(1, 0, 0));
    glm::vec3 one(2, 0, 2);
    lane.Extend(&one, 1);
    EXPECT_EQ(lane.PointAt(5), one);
    EXPECT_EQ(lane.Nearest({9, 0, 9}), 0u);
    // Trimming more points than it has leaves it empty.
    lane.TrimFront(5);
    EXPECT_TRUE(lane.empty());
}

} // namespace
