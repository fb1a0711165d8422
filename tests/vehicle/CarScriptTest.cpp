#include <optional>

#include <gtest/gtest.h>

#include "content/race/RaceTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "race/RaceManager.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"
#include "vehicle/CarScript.h"

namespace {

struct HitCase {
    int layer;
    float relativeSpeed;
    float impulse;
    // Empty means that the hit is not reported at all, which differs from a reported hit with
    // damage 0.
    std::optional<int> damage;
};

TEST(CarScriptTest, OnlyHardHitsOnRoadObjectsAndAnyHitOnObstaclesHurtTheCargo) {
    // The impulse is multiplied by the step: 17999 / 60 / 150 = 1.99 becomes 1.
    const float step = 1.0f / 60;
    const HitCase cases[] = {
        {12, 3.0f, 90000, std::nullopt}, // terrain touched slowly
        {12, 3.01f, 90000, 10},          // 90000 / 60 / 150 = 10
        {16, 10, 17999, 1},              // traffic: fraction dropped
        {18, 10, 1e9f, 10},              // at most 10
        {22, 0.5f, 1e6f, std::nullopt},
        {19, 0, 0, 0},                // hard obstacles always report, even at no speed
        {19, 0, 1499, 4},             // 1499 / 60 / 5 = 4.99
        {19, 50, 1e9f, 5},            // but never more than 5
        {13, 50, 1e9f, std::nullopt}, // the road itself
        {17, 50, 1e9f, std::nullopt},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(CarScript::HitDamage(c.layer, c.relativeSpeed, c.impulse, step), c.damage)
            << "layer " << c.layer << " speed " << c.relativeSpeed;
}

class CarHitTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        MakeRace();
        // The race must be running, as hits are ignored during a pause; no frame is needed.
        race->ResumeGame();
    }
};

TEST_F(CarHitTest, AHitShakesTheCargoBanksTheDriftAndPlaysASoundAsLoudAsTheHit) {
    RaceManager::currentDriftScore = 40.5f;
    RaceManager::currentDriftScoreRound = 40;
    car->CarHit(0);
    EXPECT_EQ(RaceManager::cargoHealth, 100);
    EXPECT_EQ(RaceManager::totalDriftScore, 40);
    int played = car->curHitSound;
    EXPECT_EQ(car->carHits[static_cast<size_t>(played)]->volume(), 0);

    car->CarHit(6);
    EXPECT_EQ(RaceManager::cargoHealth, 94);
    EXPECT_NE(car->curHitSound, played); // the next sound, one or two on, round the list
    // Clearly heard from the lightest damaging hit on, and louder the harder the hit.
    const float six = car->carHits[static_cast<size_t>(car->curHitSound)]->volume();
    EXPECT_TRUE(car->carHits[static_cast<size_t>(car->curHitSound)]->isPlaying());
    car->CarHit(1);
    const float one = car->carHits[static_cast<size_t>(car->curHitSound)]->volume();
    EXPECT_GE(one, 0.4f);
    EXPECT_GT(six, one);
    EXPECT_LE(six, 1);
    EXPECT_EQ(RaceManager::cargoHealth, 93);

    race->PauseGame();
    car->CarHit(6);
    EXPECT_EQ(RaceManager::cargoHealth, 93);
}

} // namespace

namespace {

// The car at its top speed on a flat road, meeting something head-on.
class CrashTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        MakeRace();
        AddGround({0, 0, 0}, {3000, 3000}, 1);
        RaceManager::tofuRequired = 10;
        StartRun();
        RunSeconds(1);
    }
    glm::vec3 Ahead(float metres) const { return car->carTransform->position() + glm::vec3(0, 0, metres); }
};

TEST_F(CrashTest, AHeadOnCrashAtFullSpeedCostsTheCargoWhatTheDamageTableMeans) {
    // Into oncoming traffic: a tenth of the cargo or near it, not the one per cent a light car lost.
    GameObject& oncoming =
        Instantiate(Resources::Load(RaceTemplates::kTrafficCars[0]), Ahead(25), Quat::Euler(0, 180, 0));
    oncoming.GetComponent<Rigidbody>()->SetVelocity({0, 0, -10});
    RunSeconds(1.5f);
    EXPECT_LE(RaceManager::cargoHealth, 95);
    EXPECT_GE(RaceManager::cargoHealth, 90);
}

TEST_F(CrashTest, DrivingStraightIntoARockFaceAtFullSpeedCostsTheMostAHitCan) {
    GameObject& face = GameObject::Create("RockFace");
    face.SetLayer(12);
    face.transform().SetPosition(Ahead(25));
    face.AddComponent<BoxCollider>().SetSize({40, 6, 2});
    RunSeconds(0.9f); // the car meets the face after about 0.7 s
    // Dust is thrown where the car met the face.
    ASSERT_TRUE(car->hitSparks);
    EXPECT_GT(car->hitSparks->particleCount(), 0);
    EXPECT_NEAR(car->hitSparks->transform().position().z, Ahead(0).z, 3);
    RunSeconds(0.6f);
    EXPECT_EQ(RaceManager::cargoHealth, 90);
}

} // namespace
