/*
 * Checks the state a car is in once it has been set up, mostly before any frame has run. The
 * tuning formula is tested alone through CarTuning::FromStats; the other tests go through
 * MakeRace, which calls InitialCar, and then read the controller's fields. In these tests `car` is
 * the controller, which exists after MakeRace in any case, while `car->car` is the vehicle object
 * it builds.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "race/RaceManager.h"
#include "state/VarKeeper.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"
#include "vehicle/CarTuning.h"

namespace {

// The first four fields are the input to FromStats, the last four the values expected from it.
struct TuningCase {
    float speed, acceleration, control;
    Biome biome;
    float maxSpeedStat, power, turnSpeed, carGrip;
};

// Grip is 2.5 per point of control, so control 5 gives 12.5; Winter leaves a hundredth of that,
// 0.125, and changes nothing else in the table. Tolerances follow the size of each value, from
// 1e-3 for the engine's power to 1e-6 for the turning speed.
TEST(CarTuningTest, StatsGiveTopSpeedEngineTurningAndGrip) {
    const TuningCase cases[] = {
        {8, 8, 5, Biome::Grass, 38, 500, 0.445f, 12.5f},
        {8, 8, 5, Biome::Desert, 38, 500, 0.445f, 12.5f},
        {8, 8, 5, Biome::Winter, 38, 500, 0.445f, 0.125f},
        {0, 0, 0, Biome::Grass, 0, 0, 0, 0},
    };
    for (const TuningCase& c : cases) {
        CarTuning t = CarTuning::FromStats(c.speed, c.acceleration, c.control, c.biome);
        EXPECT_NEAR(t.maxSpeedStat, c.maxSpeedStat, 1e-4f);
        EXPECT_NEAR(t.power, c.power, 1e-3f);
        EXPECT_NEAR(t.turnSpeed, c.turnSpeed, 1e-6f);
        EXPECT_NEAR(t.carGrip, c.carGrip, 1e-5f);
    }
}

class CarSetupTest : public CarTest {};

// The parameter pairs a road kind with the x of the lane the car should start in.
class CarStartTest : public CarTest, public ::testing::WithParamInterface<std::pair<RoadType, float>> {};

// Place and rotation are compared exactly because no physics step has touched them yet; the
// quaternion is the identity, with w first. The speed is read after a frame, in which forces
// already act, and so needs a tolerance.
TEST_P(CarStartTest, TheCarStartsInItsLaneMovingAtTopSpeed) {
    auto [roadType, x] = GetParam();
    MakeRace(roadType);
    ASSERT_TRUE(car->carTransform);
    EXPECT_EQ(car->carTransform->position(), glm::vec3(x, 1, 1));
    EXPECT_EQ(car->carTransform->rotation(), glm::quat(1, 0, 0, 0));
    Engine::Frame(); // the car's start, then one physics step
    EXPECT_NEAR(car->carRigidbody->velocity().z, car->maxSpeed, 0.2f);
    EXPECT_NEAR(car->carRigidbody->velocity().x, 0, 1e-4f);
}

// Names of the cases, in the order of RoadType.
constexpr const char* kRoadKinds[] = {"OneWay", "TwoWay", "FourWay"};

INSTANTIATE_TEST_SUITE_P(EveryRoadKind, CarStartTest,
                         ::testing::Values(std::pair{RoadType::OneWay, 2.6f},
                                           std::pair{RoadType::TwoWay, 7.5f},
                                           std::pair{RoadType::FourWay, 17.5f}),
                         [](const auto& info) {
                             // The enum's value is the index into kRoadKinds, so a new road kind
                             // needs a name at the matching position.
                             return std::string(kRoadKinds[static_cast<int>(info.param.first)]);
                         });

// Control 9 is what sets this car apart from the tuning table above: 9 x 2.5 = 22.5 grip, while
// speed 8 and acceleration 8 give the same 38 and 500.
TEST_F(CarSetupTest, TheActiveCatalogueCarSetsTheDrivingValuesAndTheLandscapeTheDirt) {
    MakeRace(RoadType::TwoWay, Biome::Desert, "natto_rally"); // speed 8, acceleration 8, control 9
    EXPECT_NEAR(car->maxSpeedStat, 38, 1e-4f);
    EXPECT_NEAR(car->maxSpeed, 38, 1e-4f);
    EXPECT_NEAR(car->power, 500, 1e-3f);
    EXPECT_NEAR(car->carGrip, 22.5f, 1e-4f);
    EXPECT_EQ(car->throttle, 1);
    EXPECT_EQ(car->carMass, car->carRigidbody->mass());
    EXPECT_EQ(car->carRigidbody->centerOfMass(), car->centerOfMass->localPosition());
    EXPECT_EQ(car->frontLeftParticle->startColor(), Color::FromBytes(140, 82, 34, 180));
    EXPECT_EQ(car->backRightParticle->startColor(), Color::FromBytes(140, 82, 34, 180));
    EXPECT_EQ(car->car->layer(), 17);
    EXPECT_TRUE(car->car->CompareTag("Player"));
    // The skid trails ride along with the car.
    ASSERT_TRUE(car->skidTrailLeft);
    EXPECT_EQ(car->skidTrailLeft->parent(), car->carTransform.get());
}

// An unknown vehicle name gives the same zeros as all-zero stats. The frames at the end matter as
// much as the values, since the controller keeps running without a body to drive.
TEST_F(CarSetupTest, WithoutAnActiveCarEveryValueIsZeroAndNoCarIsBuilt) {
    MakeRace(RoadType::TwoWay, Biome::Grass, "no_such_car");
    EXPECT_EQ(car->maxSpeedStat, 0);
    EXPECT_EQ(car->power, 0);
    EXPECT_EQ(car->turnSpeed, 0);
    EXPECT_EQ(car->carGrip, 0);
    EXPECT_FALSE(car->car);
    race->ResumeGame();
    Engine::RunFrames(3); // nothing to drive, and nothing breaks
}

TEST_F(CarSetupTest, ARunLeftDuringTheBlinkDoesNotLeaveTheNextCarUntouchable) {
    // Stands for what an interrupted run leaves behind: layer 17, the car's own, passing through
    // these three layers. It is set before MakeRace, which has to switch the collisions on again.
    for (int layer : {16, 18, 19})
        Physics::IgnoreLayerCollision(17, layer, true);
    MakeRace();
    for (int layer : {16, 18, 19})
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(17, layer)) << layer;
}

// Walks through locked, freed and locked again. Throttle is 1 for driving and -2 for braking, and
// a press while rotation is frozen leaves it at 1.
TEST_F(CarSetupTest, TheBrakeActsOnlyOnceTheCarIsFreed) {
    MakeRace();
    car->UseBreak(true);
    EXPECT_EQ(car->throttle, 1);
    EXPECT_TRUE(HasConstraint(car->carRigidbody->constraints(), RigidbodyConstraints::FreezeRotation));

    car->EnableRotation();
    EXPECT_EQ(car->carRigidbody->constraints(), RigidbodyConstraints::None);
    car->UseBreak(true);
    EXPECT_EQ(car->throttle, -2);
    car->UseBreak(false);
    EXPECT_EQ(car->throttle, 1);

    // The brake was released just before, so throttle is already 1 here and the next press has to
    // be ignored for it to stay so.
    car->DisableRotation();
    EXPECT_EQ(car->carRigidbody->constraints(), RigidbodyConstraints::FreezeRotation);
    car->UseBreak(true);
    EXPECT_EQ(car->throttle, 1);
}

} // namespace
