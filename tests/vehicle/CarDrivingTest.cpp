#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "race/RaceManager.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"

namespace {

// Road friction the car templates are tuned for.
constexpr float kRoad = 1;
constexpr float kTerrain = 5.2f;

class CarDrivingTest : public CarTest {
protected:
    // A car at top speed on a wide flat road, freed by the race screen.
    void DriveAtTopSpeed(const std::string& vehicle) {
        AddGround({0, 0, 0}, {3000, 3000}, kRoad);
        MakeRace(RoadType::TwoWay, Biome::Grass, vehicle);
        StartRun();
        car->EnableRotation();
        RunSeconds(2);
    }
    // Steers right for `seconds`, lets go, and watches for two more seconds.
    void Steer(float seconds) {
        int frames = static_cast<int>(seconds * 60);
        float startYaw = Yaw();
        for (int i = 0; i < frames + 120; ++i) {
            car->horizontal = i < frames ? 1.0f : 0.0f;
            Engine::Frame();
            maxSlide = std::max(maxSlide, std::fabs(car->slideSpeed));
            lowestUp = std::min(lowestUp, car->carTransform->up().y);
            if (i == frames) turned = Yaw() - startYaw;
        }
    }
    float maxSlide = 0, lowestUp = 1, turned = 0;
};

class CarHandlingTest : public CarDrivingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CarHandlingTest, AShortTapBendsThePathWithoutSliding) {
    DriveAtTopSpeed(GetParam());
    EXPECT_NEAR(car->mySpeed, car->maxSpeedStat, 1.0f);
    Steer(0.15f);
    EXPECT_LT(maxSlide, car->minimumSlideSpeedToDoSkidTrail);
    EXPECT_GT(turned, 1.0f);
    EXPECT_EQ(RaceManager::currentDriftScore, 0);
    EXPECT_GT(lowestUp, 0.95f);
}

TEST_P(CarHandlingTest, HoldingTheSteeringAtSpeedBreaksIntoADrift) {
    DriveAtTopSpeed(GetParam());
    Steer(0.9f);
    EXPECT_GT(maxSlide, car->minimumSlideSpeedToDoSkidTrail);
    EXPECT_GT(RaceManager::currentDriftScore + static_cast<float>(RaceManager::totalDriftScore), 0);
    EXPECT_GT(lowestUp, 0.9f); // a drift, not a roll
}

INSTANTIATE_TEST_SUITE_P(EveryCar, CarHandlingTest,
                         ::testing::Values("toyota_carina", "kinu_hatch", "momen_coupe", "yuba_wagon",
                                           "okara_roadster", "natto_rally", "miso_gt", "shoyu_turbo"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CarDrivingTest, SteeringIsMirroredWhileTheCarStandsOrRollsBackward) {
    DriveAtTopSpeed("momen_coupe");
    const std::pair<float, float> cases[] = {{10, 1}, {-10, -1}, {0, -1}};
    for (auto [forwardSpeed, expectedTurn] : cases) {
        car->carRigidbody->SetAngularVelocity(glm::vec3(0.0f));
        car->carRigidbody->SetVelocity(car->carTransform->forward() * forwardSpeed);
        car->horizontal = 1;
        Engine::Frame();
        EXPECT_EQ(car->actualTurn, expectedTurn) << forwardSpeed;
        if (forwardSpeed != 0) {
            // The torque turns a forward car to the right and a reversing one to the left.
            float yawRate = car->carRigidbody->angularVelocity().y;
            EXPECT_EQ(yawRate > 0, expectedTurn > 0) << forwardSpeed;
        }
    }
}

TEST_F(CarDrivingTest, BrakingSlowsTheCarThenReversesItWithRedThenWhiteLights) {
    DriveAtTopSpeed("momen_coupe");
    car->UseBreak(true);
    Engine::Frame();
    ASSERT_TRUE(car->backLights->activeSelf());
    EXPECT_EQ(car->backLight1->color(), car->redBackLights);
    float slowest = car->carRigidbody->velocity().z;
    bool sawWhite = false;
    for (int i = 0; i < 60 * 12; ++i) {
        Engine::Frame();
        slowest = std::min(slowest, car->carRigidbody->velocity().z);
        if (car->carRigidbody->velocity().z < -0.5f)
            sawWhite |= car->backLight2->color() == car->whiteBackLights;
    }
    EXPECT_TRUE(sawWhite);
    // The engine stops pushing backward at 7 units per second.
    EXPECT_LT(slowest, -5.0f) << slowest;
    EXPECT_GT(slowest, -7.5f) << slowest;
    // The brake timer stops growing once past 4 s and falls twice as fast when the brake is let go.
    float held = car->brakeTimer;
    EXPECT_GE(held, 4.0f);
    EXPECT_LT(held, 4.0f + 1.5f / 60);
    car->UseBreak(false);
    Engine::Frame();
    EXPECT_FALSE(car->backLights->activeSelf());
    EXPECT_NEAR(car->brakeTimer, held - 2.0f / 60, 1e-4f);
}

struct OffRoadCase {
    bool frontLeft, frontRight, backLeft, backRight;
    float onGround;
    bool driftReset;
};

class OffRoadTest : public CarDrivingTest, public ::testing::WithParamInterface<OffRoadCase> {};

TEST_P(OffRoadTest, WheelsOnTheTerrainLowerTheTopSpeedAndTwoOfThemEndTheDrift) {
    const OffRoadCase& c = GetParam();
    // One ground square under each wheel, road or terrain.
    auto tile = [](float x, float z, bool terrain) {
        AddGround({x * 20, 0, z * 20}, {20, 20}, terrain ? kTerrain : kRoad, terrain ? 12 : 13);
    };
    tile(-1, 1, c.frontLeft);
    tile(1, 1, c.frontRight);
    tile(-1, -1, c.backLeft);
    tile(1, -1, c.backRight);
    MakeRace(RoadType::TwoWay);
    // Slowly and without engine, so that each wheel stays on its own square.
    car->power = 0;
    car->carTransform->SetPosition({0, 0.1f, -0.5f});
    StartRun();
    car->carRigidbody->SetVelocity({0, 0, 1.5f});
    RunSeconds(0.3f);
    RaceManager::currentDriftScore = 10; // a drift in progress
    RaceManager::currentDriftScoreRound = 10;
    Engine::Frame();
    EXPECT_FLOAT_EQ(car->onGround, c.onGround);
    EXPECT_FLOAT_EQ(car->maxSpeed, c.onGround * car->maxSpeedStat);
    EXPECT_EQ(RaceManager::totalDriftScore, c.driftReset ? 10 : 0);
}

// With exactly two wheels on the terrain onGround is exactly 0.74, and the drift ends.
INSTANTIATE_TEST_SUITE_P(WheelsOffRoad, OffRoadTest,
                         ::testing::Values(OffRoadCase{false, false, false, false, 1.0f, false},
                                           OffRoadCase{true, false, false, false, 0.87f, false},
                                           OffRoadCase{false, false, true, true, 0.74f, true},
                                           OffRoadCase{true, true, false, true, 0.61f, true},
                                           OffRoadCase{true, true, true, true, 0.48f, true}),
                         [](const auto& info) {
                             const OffRoadCase& c = info.param;
                             std::string name = std::string(c.frontLeft ? "FrontLeft" : "") +
                                                (c.frontRight ? "FrontRight" : "") +
                                                (c.backLeft ? "BackLeft" : "") +
                                                (c.backRight ? "BackRight" : "");
                             return name.empty() ? std::string("AllOnTheRoad") : name + "OnTheTerrain";
                         });

TEST_F(CarDrivingTest, AStuckCarOffersTheRepairButtonAndHidesItOnceMoving) {
    AddGround({0, 0, 0}, {200, 200}, kRoad);
    MakeRace();
    car->maxSpeedToTurn = 1; // the scene's value; the default 3 never lets the check run below 2
    StartRun();
    car->EnableRotation();
    car->power = 0;
    car->carRigidbody->SetVelocity({0, 0, 1.5f});
    RunSeconds(1.5f);
    EXPECT_FALSE(repairButton->activeSelf());
    RunSeconds(1.0f);
    EXPECT_TRUE(repairButton->activeSelf());
    car->carRigidbody->SetVelocity({0, 0, 10});
    Engine::Frame();
    EXPECT_FALSE(repairButton->activeSelf());
    EXPECT_EQ(car->carStuckTimer, 0);
}

} // namespace
