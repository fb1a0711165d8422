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

TEST(AutopilotBrainTest, ItSlowsForSharpBendsButNotForGentleOnesAndMoreSoInACarThatTurnsLess) {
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
    AutopilotBrain::View slow = Cruising(6, Lane(20, 90, 20));
    AutopilotBrain brain;
    EXPECT_FALSE(brain.Decide(slow).brake);
    // The tyres set a limit whatever the steering; below it, a car that turns less takes the bend slower.
    AutopilotBrain::View bend = Cruising(20, Lane(20, 90, 40));
    float nimble = AutopilotBrain::WantedSpeed(bend, 4.0f),
          sluggish = AutopilotBrain::WantedSpeed(bend, 2.0f);
    EXPECT_LT(sluggish, nimble);
    EXPECT_GT(sluggish, 3.0f);
}

TEST(AutopilotBrainTest, ItPassesTrafficInItsLaneWhereThereIsRoomAndOtherwiseKeepsItsDistance) {
    AutopilotBrain::View view = Cruising(20, Lane(300, 0, 0));
    view.traffic = {{0, 0, 45}};
    // Round it on the left, over the middle of the road: the right side has no room.
    EXPECT_LT(AutopilotBrain::WantedSide(view, 55), -2.5f);
    AutopilotBrain brain;
    EXPECT_FALSE(brain.Decide(view).brake);
    // Close behind it, the move over is sharp: it slows for it, and steers out.
    view.traffic = {{0, 0, 20}};
    AutopilotBrain close;
    EXPECT_TRUE(close.Decide(view).brake);
    EXPECT_GT(Presses(view, -1), 0);
    // With an oncoming car beside it there is no way past: it brakes hard, down to a stop if need be.
    view.traffic = {{0, 0, 20}, {-5, 0, 21}};
    EXPECT_LT(AutopilotBrain::WantedSpeed(view, 2.4f), 10);
    AutopilotBrain blocked;
    EXPECT_TRUE(blocked.Decide(view).brake);
    // Cars behind it or well beside its path change nothing.
    view.traffic = {{-5, 0, 20}, {0, 0, -15}};
    EXPECT_NEAR(AutopilotBrain::WantedSide(view, 20), 0, 0.5f);
    AutopilotBrain free;
    EXPECT_FALSE(free.Decide(view).brake);
}

TEST(AutopilotBrainTest, ItSteersRoundAnObstacleOnTheRoadButNotForOneBesideIt) {
    // A one-way road five metres wide, the lane in its middle.
    AutopilotBrain::View view = Cruising(15, Lane(300, 0, 0));
    view.roadHalfWidth = 2.5f;
    view.laneOffset = 0;
    view.obstacles = {{{1.2f, 0, 25}, 0.8f}};
    EXPECT_LT(AutopilotBrain::WantedSide(view, 25), -0.8f);
    EXPECT_GT(Presses(view, -1), 0);
    view.obstacles = {{{6.0f, 0, 25}, 0.5f}}; // a lamppost on the verge
    EXPECT_EQ(AutopilotBrain::WantedSide(view, 25), 0);
}

TEST(AutopilotBrainTest, PastAnObstacleWithACarStoppedBehindItItTakesTheOtherLaneWhicheverWayTheRoadHeads) {
    for (float heading : {0.0f, -90.0f, 135.0f}) {
        SCOPED_TRACE(heading);
        glm::vec3 right(std::cos(glm::radians(heading)), 0, -std::sin(glm::radians(heading)));
        glm::vec3 ahead(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
        auto turned = [&](glm::vec3 p) { return right * p.x + ahead * p.z + glm::vec3(0, p.y, 0); };
        std::vector<glm::vec3> lane = Lane(300, 0, 0);
        for (glm::vec3& p : lane)
            p = turned(p);
        AutopilotBrain::View view = Cruising(15, lane);
        view.forward = ahead;
        view.obstacles = {{turned({0, 0, 32}), 0.8f}};
        view.traffic = {turned({0, 0, 27})};
        // One line past both, in the other lane, and the car already steers over to it.
        EXPECT_LT(AutopilotBrain::WantedSide(view, 32), -3.0f);
        EXPECT_LT(AutopilotBrain::WantedSide(view, 27), -2.5f);
        EXPECT_GT(Presses(view, -1), 0);
        EXPECT_EQ(Presses(view, 1), 0);
    }
}

TEST(AutopilotBrainTest, PastThePlaceWhereItCrashedItTakesAnotherLine) {
    AutopilotBrain::View view = Cruising(10, Lane(300, 0, 0));
    view.obstacles = {{{0, 0, 30}, 0.8f}};
    float first = AutopilotBrain::WantedSide(view, 30);
    EXPECT_LT(first, -2.0f);
    view.crashes = {{{first, 0, 29}, first}};
    EXPECT_LT(AutopilotBrain::WantedSide(view, 30), first - 2.5f);
    // A crash somewhere else changes nothing here.
    view.crashes = {{{first, 0, 120}, first}};
    EXPECT_EQ(AutopilotBrain::WantedSide(view, 30), first);
}

TEST(AutopilotBrainTest, NearADropPointItSteersIntoTheZone) {
    AutopilotBrain::View view = Cruising(15, Lane(300, 0, 0));
    view.hasDropPoint = true;
    view.dropPoint = {5, 0, 20};
    EXPECT_GT(Presses(view, 1), 10);
    EXPECT_GT(AutopilotBrain::WantedSide(view, 20), 0.5f);
    // Far away, the drop point does not pull it off its lane yet.
    view.dropPoint = {5, 0, 80};
    EXPECT_EQ(Presses(view, 1), 0);
}

TEST(AutopilotBrainTest, AtSpeedItThrowsTheCarIntoALongWideBendButNotIntoASharpOneOrNearADropPoint) {
    struct Case {
        const char* name;
        float turn, bend;
        bool dropPoint;
        bool throwsIn;
    };
    for (Case c :
         {Case{"long and wide", 60, 55, false, true}, Case{"long and wide to the left", -60, 55, false, true},
          Case{"sharp", 85, 15, false, false}, Case{"gentle", 25, 60, false, false},
          Case{"house on the bend", 60, 55, true, false}}) {
        SCOPED_TRACE(c.name);
        // The bend starts right at the car.
        AutopilotBrain::View view = Cruising(21, Lane(10, c.turn, c.bend));
        view.hasDropPoint = c.dropPoint;
        view.dropPoint = {9, 0, 35};
        AutopilotBrain brain;
        int side = c.turn > 0 ? 1 : -1, held = 0;
        bool braked = false;
        // Half a second, the tail not out yet: the key stays down toward the bend, and the car is not slowed.
        for (int i = 0; i < 30; ++i) {
            AutopilotBrain::Action action = brain.Decide(view);
            held += action.steer == side;
            braked = braked || action.brake;
        }
        if (c.throwsIn) {
            EXPECT_EQ(held, 30);
            EXPECT_FALSE(braked);
        } else {
            EXPECT_LT(held, 30);
        }
    }
}

TEST(AutopilotBrainTest, TheLookAheadPointFollowsTheLaneRoundABend) {
    AutopilotLane lane(Lane(10, 90, 20));
    glm::vec3 point = lane.PointAhead({0, 0, 0}, 60);
    EXPECT_GT(point.x, 20); // round the bend to the right
    EXPECT_NEAR(AutopilotBrain::TurnAhead(lane, {0, 0, 0}, 0, 60), 90, 12);
    EXPECT_NEAR(AutopilotBrain::SteerAngle({0, 0, 0}, {0, 0, 1}, {1, 0, 1}), 45, 1e-3);
    AutopilotBrain::LanePlace place = lane.PlaceOf({2, 0, 0});
    EXPECT_NEAR(place.side, 2, 1e-3); // right of the lane is positive
    EXPECT_NEAR(place.along, 10, 1e-3);
}

TEST(AutopilotBrainTest, AFastTurnIsSteeredAgainstAndTheDriverLearnsHowHardItsCarTurns) {
    AutopilotBrain::View view = Cruising(25, Lane(300, 0, 0));
    view.yawRate = 120; // already turning right hard: it steers against the turn
    EXPECT_EQ(Presses(view, 1), 0);
    EXPECT_GT(Presses(view, -1), 0);
    // Held hard over for a while, a car that turns slowly teaches the driver that it does.
    AutopilotBrain brain;
    float before = brain.fullTurn;
    view.position = {-6, 0, 0};
    view.yawRate = 0;
    for (int i = 0; i < 120; ++i) {
        AutopilotBrain::Action action = brain.Decide(view);
        view.yawRate = static_cast<float>(action.steer) * 1.6f * (view.speed + 6);
    }
    EXPECT_LT(brain.fullTurn, before);
    EXPECT_GT(brain.fullTurn, 1.5f);
}

} // namespace
