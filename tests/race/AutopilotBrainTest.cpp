#include <cmath>

#include <gtest/gtest.h>

#include "race/AutopilotBrain.h"

namespace {

// A lane of 5 m steps: straight along +z for `straight` metres, then turning right by `turn` degrees over
// `bend` metres, then straight again.
std::vector<glm::vec3> Lane(float straight, float turn, float bend, float after = 100) {
    std::vector<glm::vec3> points;
    glm::vec3 p(0, 0.2f, -10);
    float heading = 0;
    float total = straight + bend + after + 10;
    int steps = static_cast<int>(total / 5);
    int bendSteps = std::max(1, static_cast<int>(bend / 5));
    for (int i = 0; i <= steps; ++i) {
        points.push_back(p);
        float at = static_cast<float>(i) * 5 - 10;
        if (at >= straight && at < straight + bend) heading += turn / static_cast<float>(bendSteps);
        p += 5.0f * glm::vec3(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
    }
    return points;
}

AutopilotBrain::View Cruising(float speed, std::vector<glm::vec3> lane) {
    AutopilotBrain::View view;
    view.speed = speed;
    view.topSpeed = 30;
    view.lane = std::move(lane);
    return view;
}

// Steering presses over a second of frames.
int Presses(AutopilotBrain::View view, int side) {
    AutopilotBrain brain;
    int count = 0;
    for (int i = 0; i < 60; ++i)
        if (brain.Decide(view).steer == side) ++count;
    return count;
}

TEST(AutopilotBrainTest, OnAStraightLaneItNeitherSteersNorBrakes) {
    AutopilotBrain::View view = Cruising(25, Lane(300, 0, 0));
    EXPECT_EQ(Presses(view, 1) + Presses(view, -1), 0);
    AutopilotBrain brain;
    EXPECT_FALSE(brain.Decide(view).brake);
}

TEST(AutopilotBrainTest, ItSteersBackTowardItsLaneHarderTheFurtherOffItIs) {
    AutopilotBrain::View slightly = Cruising(20, Lane(300, 0, 0));
    slightly.position = {-1, 0, 0};
    AutopilotBrain::View far = slightly;
    far.position = {-4, 0, 0};
    int few = Presses(slightly, 1), many = Presses(far, 1);
    EXPECT_GT(few, 0);
    EXPECT_GT(many, few);
    EXPECT_EQ(Presses(far, -1), 0);
    // Pointing away from the lane the other way round, it steers left.
    AutopilotBrain::View right = Cruising(20, Lane(300, 0, 0));
    right.position = {3, 0, 0};
    EXPECT_GT(Presses(right, -1), 0);
}

TEST(AutopilotBrainTest, ItSlowsForSharpBendsButNotForGentleOnes) {
    struct Case {
        float turn;
        bool brakes;
    };
    for (Case c : {Case{90, true}, Case{60, true}, Case{1, false}}) {
        SCOPED_TRACE(c.turn);
        AutopilotBrain::View view = Cruising(29, Lane(20, c.turn, 20));
        AutopilotBrain brain;
        EXPECT_EQ(brain.Decide(view).brake, c.brakes);
    }
    // Slow enough already, it does not brake for the sharp one either.
    AutopilotBrain::View slow = Cruising(9, Lane(20, 90, 20));
    AutopilotBrain brain;
    EXPECT_FALSE(brain.Decide(slow).brake);
}

TEST(AutopilotBrainTest, ItBrakesForTrafficInItsPathButNotForOncomingCarsBesideIt) {
    AutopilotBrain::View view = Cruising(20, Lane(300, 0, 0));
    view.traffic = {{0, 0, 20}};
    AutopilotBrain brain;
    EXPECT_TRUE(brain.Decide(view).brake);
    view.traffic = {{-5, 0, 20}, {0, 0, -15}};
    EXPECT_FALSE(brain.Decide(view).brake);
}

TEST(AutopilotBrainTest, NearADropPointItSteersIntoTheZone) {
    AutopilotBrain::View view = Cruising(15, Lane(300, 0, 0));
    view.hasDropPoint = true;
    view.dropPoint = {5, 0, 20};
    EXPECT_GT(Presses(view, 1), 10);
    // Far away, the drop point does not pull it off its lane yet.
    view.dropPoint = {5, 0, 80};
    EXPECT_EQ(Presses(view, 1), 0);
}

TEST(AutopilotBrainTest, TheLookAheadPointFollowsTheLaneRoundABend) {
    std::vector<glm::vec3> lane = Lane(10, 90, 20);
    glm::vec3 point = AutopilotBrain::PointAhead(lane, {0, 0, 0}, 60);
    EXPECT_GT(point.x, 20); // round the bend to the right
    EXPECT_NEAR(AutopilotBrain::TurnAhead(lane, {0, 0, 0}, 0, 60), 90, 12);
    EXPECT_NEAR(AutopilotBrain::SteerAngle({0, 0, 0}, {0, 0, 1}, {1, 0, 1}), 45, 1e-3);
}

} // namespace

namespace {

TEST(AutopilotBrainTest, ASlidingCarIsLeftToFindItsGripAndAFastTurnIsNotTurnedFurther) {
    AutopilotBrain::View view = Cruising(25, Lane(300, 0, 0));
    view.position = {-4, 0, 0}; // off to the left: it wants to steer right
    ASSERT_GT(Presses(view, 1), 0);
    view.slide = 12;
    EXPECT_EQ(Presses(view, 1) + Presses(view, -1), 0);
    view.slide = 0;
    view.yawRate = 120; // already turning right hard: it steers against the turn
    EXPECT_EQ(Presses(view, 1), 0);
    EXPECT_GT(Presses(view, -1), 0);
}

} // namespace
