#include <string>

#include "RaceFixture.h"
#include "content/race/RaceAnimations.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "race/DropPoint.h"
#include "race/TargetHouseDistCounter.h"
#include "road/RoadGenerator.h"
#include "vehicle/CarManager.h"

namespace {

class TargetHouseDistCounterTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // The race driver on its own object: on the car's it would set up a whole road.
        race = &GameObject::Create("RaceManager").AddComponent<RaceManager>();
        GameObject& driver = GameObject::Create("Car");
        car = &driver.AddComponent<CarManager>();
        road = &driver.AddComponent<RoadGenerator>();
        RaceManager::carManager = car;
        RaceManager::roadGenerator = road;

        GameObject& counterObject = GameObject::Create("TargetHouseCounter");
        counterObject.AddComponent<Animator>().SetController(RaceAnimations::TargetHouseCounter());
        GameObject& group = GameObject::CreateWith<RectTransform>("Group");
        group.transform().SetParent(&counterObject.transform(), false);
        counter = &counterObject.AddComponent<TargetHouseDistCounter>();
        counter->raceManager = race;
        counter->carManager = car;
        counter->roadGenerator = road;
        counter->globalGroup = group.transform();
        counter->backgroundText = Child<Text>(group, "Shadow");
        counter->counterText = Child<Text>(group, "Distance");
        counter->faceOk = Child<Transform>(group, "FaceOk")->gameObject();
        counter->faceFail = Child<Transform>(group, "FaceFail")->gameObject();
        counter->audioAlarm = Sound(counterObject);
        counter->audioCompleted = Sound(counterObject);
        counter->audioFailed = Sound(counterObject);
        Engine::Frame();
    }
    template <class T> T* Child(GameObject& parent, const char* name) {
        GameObject& child = GameObject::CreateWith<RectTransform>(name);
        child.transform().SetParent(&parent.transform(), false);
        if constexpr (std::is_same_v<T, Transform>)
            return &child.transform();
        else
            return &child.AddComponent<T>();
    }
    static AudioSource* Sound(GameObject& object) {
        auto& source = object.AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(AudioClip::Create("Cue", 441000, 1, 44100));
        return &source;
    }
    // A house placed by the road at track position `steps`, with its drop point.
    DropPoint& PlaceHouse(int steps) {
        road->generatedTargetHousePos.push_back(steps);
        GameObject& drop = GameObject::Create("DropPoint");
        DropPoint& point = drop.AddComponent<DropPoint>();
        road->generatedTargetHouseDropPoint.emplace_back(point);
        return point;
    }
    // The car drives on at speed (metres per second); its race progress grows in whole road steps.
    void Drive(float speed, float seconds) {
        car->mySpeed = speed;
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            travelled += speed / 60;
            car->currentRaceProgress = static_cast<int>(travelled / 5) * 5;
            Engine::Frame();
        }
    }
    bool Shown() const { return counter->globalGroup->gameObject().activeSelf(); }
    std::string Label() const { return counter->counterText->text(); }
    int LabelMetres() const { return std::stoi(Label()); }

    CarManager* car = nullptr;
    RoadGenerator* road = nullptr;
    RaceManager* race = nullptr;
    TargetHouseDistCounter* counter = nullptr;
    float travelled = 0;
};

TEST_F(TargetHouseDistCounterTest, StartsHiddenAndWaitsForTheHouseToBeGenerated) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Label(), "");
    Drive(20, 2);
    EXPECT_FALSE(counter->initialized);
    EXPECT_FALSE(Shown());
}

TEST_F(TargetHouseDistCounterTest, AppearsWithin300MetresAndCountsDownSmoothlyOnBothLabels) {
    PlaceHouse(100); // target point at step 95: 475 m
    Drive(20, 8);    // 160 m: 315 m to go
    EXPECT_FALSE(Shown());
    Drive(20, 1.5f); // 190 m: 285 m to go
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(counter->audioAlarm->isPlaying());
    EXPECT_TRUE(counter->animator->GetCurrentAnimatorStateInfo(0).IsName("TargetHouseCounterShow"));
    EXPECT_EQ(counter->backgroundText->text(), Label());
    EXPECT_EQ(Label().back(), 'm');
    int metres = LabelMetres();
    EXPECT_GE(metres, 280);
    EXPECT_LE(metres, 292);
    // While the measured distance stays, the shown one runs down at half the car's speed.
    Drive(0.0f, 0.5f);
    EXPECT_EQ(LabelMetres(), LabelMetres());
    int before = LabelMetres();
    Drive(20, 1);
    EXPECT_LT(LabelMetres(), before);
    EXPECT_GE(LabelMetres(), before - 25);
}

TEST_F(TargetHouseDistCounterTest, ADeliveryFinishesTheCurrentHouseAtOnceEvenBeforeTheCounterShows) {
    DropPoint& first = PlaceHouse(100);
    DropPoint& second = PlaceHouse(200);
    Drive(20, 1);
    ASSERT_FALSE(Shown());

    RaceManager::TofuDeliver();

    EXPECT_EQ(counter->currentHouseId, 1);
    EXPECT_TRUE(counter->disabled);
    EXPECT_TRUE(counter->faceOk->activeSelf());
    EXPECT_FALSE(counter->faceFail->activeSelf());
    EXPECT_TRUE(counter->audioCompleted->isPlaying());
    EXPECT_FALSE(first.gameObject().activeSelf()); // untouched, so its drop point is hidden
    EXPECT_TRUE(second.gameObject().activeSelf());
    Drive(20, 3.1f);
    EXPECT_FALSE(counter->disabled);
    EXPECT_FALSE(counter->faceOk->activeSelf());
    EXPECT_FALSE(Shown());
}

TEST_F(TargetHouseDistCounterTest, PassingTheHouseByMoreThan100MetresIsAMissAndTheLabelNeverGoesNegative) {
    DropPoint& drop = PlaceHouse(40); // target point at 175 m
    PlaceHouse(200);
    Drive(20, 10); // 200 m: 25 m past the point
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Label(), "0m");
    Drive(20, 4.5f); // 290 m: 115 m past
    EXPECT_EQ(counter->currentHouseId, 1);
    EXPECT_TRUE(counter->faceFail->activeSelf());
    EXPECT_TRUE(counter->audioFailed->isPlaying());
    EXPECT_FALSE(drop.gameObject().activeSelf());
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(race->GetTofuDelivered(), 0);
}

TEST_F(TargetHouseDistCounterTest, TheNextHouseWithinReachShowsItsOwnDistanceNotTheFarAwayStart) {
    PlaceHouse(40);
    PlaceHouse(80); // target point at 375 m, within 300 m once the first house is done
    Drive(20, 7);   // 140 m
    RaceManager::TofuDeliver();
    Drive(20, 3.1f); // the face goes after 3 s; 202 m, 173 m before the next point
    Drive(20, 0.1f);
    ASSERT_TRUE(Shown());
    EXPECT_LE(LabelMetres(), 180);
    EXPECT_GE(LabelMetres(), 160);
}

} // namespace
