/*
 * Drives box-shaped cars through trigger zones and checks what the race counts as caught or
 * delivered. The first fixture supplies the race manager, pickups and cars; the second adds a
 * house with its drop point and the thrower with its box. Tests place objects, run frames so that
 * physics reports the contacts, then read the counters and the state of the scripts. The box's
 * body and the throw sound are static members of TofuBoxThrower, so the statics are reset before
 * and after each test.
 */
#include <glm/glm.hpp>

#include "RaceFixture.h"
#include "content/race/RaceAnimations.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "race/CoinScript.h"
#include "race/DropPoint.h"
#include "race/StarScript.h"
#include "race/TofuBoxThrower.h"
#include "state/VarKeeper.h"

namespace {

class PickupAndDeliveryTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        TofuBoxThrower::ResetStatics();
        race = &MakeRaceManager();
        Engine::Frame();
    }
    void TearDown() override {
        TofuBoxThrower::ResetStatics();
        RaceTest::TearDown();
    }
    // A pickup as the road's template builds it: a holder with the catching child, lying at position.
    template <class T> T& MakePickup(const char* name, glm::vec3 position) {
        GameObject& holder = GameObject::Create(name);
        holder.transform().SetPosition(position);
        GameObject& body = GameObject::Create(name);
        // The body keeps its own local position, zero, so it lies where the holder lies and moves
        // with it; parking or reusing a pickup means moving the holder.
        body.transform().SetParent(&holder.transform(), false);
        auto& box = body.AddComponent<BoxCollider>();
        box.SetCenter({0, 1, 0});
        box.SetSize({1.6f, 1.8f, 1.6f});
        box.SetIsTrigger(true);
        body.AddComponent<Animator>().SetController(RaceAnimations::Pickup());
        auto& sound = body.AddComponent<AudioSource>();
        sound.SetPlayOnAwake(false);
        // 441000 samples at 44100 per second last 10 s, so a sound started by a catch is still
        // playing when the test looks.
        sound.SetClip(AudioClip::Create("Catch", 441000, 1, 44100));
        // Collider, animator and sound source are already on the body and Instantiate runs last,
        // so the script can find all three whenever it looks for them.
        T& pickup = body.AddComponent<T>();
        pickup.Instantiate();
        return pickup;
    }
    // A body tagged like the player's car, gliding along +z at speed from position.
    Rigidbody& MakeCar(glm::vec3 position, float speed, const char* tag = "Player") {
        GameObject& car = GameObject::Create("Car");
        car.SetTag(tag);
        car.transform().SetPosition(position);
        auto& body = car.AddComponent<Rigidbody>();
        // There is no road under the car, so gravity would pull it down below the height of the
        // pickups and the drop zone.
        body.SetUseGravity(false);
        auto& box = car.AddComponent<BoxCollider>();
        box.SetSize({2, 1.4f, 4});
        box.SetCenter({0, 0.8f, 0});
        body.SetVelocity({0, 0, speed});
        return body;
    }
    void Seconds(float s) {
        // Counts a second as 60 frames and drops any part of a frame.
        for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i)
            Engine::Frame();
    }
    RaceManager* race = nullptr;
};

TEST_F(PickupAndDeliveryTest, ACoinAndAStarCaughtInTheSameStepCountOnceEachAndGoOutOfSight) {
    CoinScript& coin = MakePickup<CoinScript>("Coin", {0, 0, 10});
    StarScript& star = MakePickup<StarScript>("Star", {0.5f, 0, 10});
    MakeCar({0, 0, 0}, 20);
    // The car's front is 2 m ahead of its position and both pickups' near faces are at z 9.2, so
    // it meets them together after 7.2 m, or 0.36 s at 20 m/s. By the end it is at z 30, well past
    // them.
    Seconds(1.5f);

    EXPECT_EQ(race->GetCoins(), 1);
    EXPECT_EQ(race->GetStars(), 1);
    for (PickupScript* pickup : {static_cast<PickupScript*>(&coin), static_cast<PickupScript*>(&star)}) {
        // The holder is what gets parked. The object stays active, with only its collider and
        // animator off, because the catch sound still has to play.
        EXPECT_EQ(pickup->transform().parent()->position(), PickupScript::kParkedPosition);
        EXPECT_FALSE(pickup->bc->enabled());
        EXPECT_FALSE(pickup->a->enabled());
        EXPECT_TRUE(pickup->asrc->isPlaying());
        EXPECT_GE(pickup->asrc->pitch(), 0.95f);
        EXPECT_LE(pickup->asrc->pitch(), 1.05f);
    }
}

TEST_F(PickupAndDeliveryTest, OnlyThePlayersCarCatchesAndAReusedPickupCountsAgain) {
    CoinScript& coin = MakePickup<CoinScript>("Coin", {0, 0, 10});
    // Same path and speed as the player's car below, so the tag is the only thing that can make
    // the difference.
    Rigidbody& stranger = MakeCar({0, 0, 0}, 20, "traffic_forward1");
    Seconds(1.5f);
    EXPECT_EQ(race->GetCoins(), 0);
    Object::Destroy(stranger.gameObject());

    MakeCar({0, 0, 0}, 20);
    Seconds(1.5f);
    ASSERT_EQ(race->GetCoins(), 1);

    // The road lays the coin out again further on; the car reaches it.
    coin.transform().parent()->SetPosition({0, 0, 60});
    // Instantiate puts the caught coin back in play, with its collider on and its idle animation
    // running. The car is at z 30 with its front at 32, and the coin's near face is at 59.2: 27.2
    // m take 1.36 s, within the 2 s given.
    coin.Instantiate();
    EXPECT_TRUE(coin.bc->enabled());
    EXPECT_TRUE(coin.a->GetCurrentAnimatorStateInfo(0).IsName("CoinIdle"));
    Seconds(2);
    EXPECT_EQ(race->GetCoins(), 2);
}

TEST_F(PickupAndDeliveryTest, PickupSoundsAreMutedOnceWhenSoundIsOff) {
    // Has to come before the pickup is made, as its set-up is what turns this setting into a muted
    // source.
    VarKeeper::SoundOn(false);
    CoinScript& coin = MakePickup<CoinScript>("Coin", {0, 0, 10});
    EXPECT_TRUE(coin.asrc->mute());
    VarKeeper::SoundOn(true);
    coin.Instantiate();
    EXPECT_TRUE(coin.asrc->mute()); // the set-up is done once, when the pickup is created
}

class DeliveryTest : public PickupAndDeliveryTest {
protected:
    void SetUp() override {
        PickupAndDeliveryTest::SetUp();
        // The thrower with its box, as the scene builds them.
        static const Template boxTemplate("TestTofuBox", [](World&) -> GameObject& {
            GameObject& box = GameObject::Create("TofuBox");
            box.AddComponent<BoxCollider>().SetSize({0.6f, 0.4f, 0.6f});
            box.AddComponent<Rigidbody>().SetMass(12);
            return box;
        });
        GameObject& throwerObject = GameObject::Create("TofuBoxThrower");
        auto& sound = throwerObject.AddComponent<AudioSource>();
        sound.SetPlayOnAwake(false);
        sound.SetClip(AudioClip::Create("Throw", 441000, 1, 44100));
        thrower = &throwerObject.AddComponent<TofuBoxThrower>();
        // The template is static, so this address stays good after SetUp returns. It has to be set
        // before the frame at the end, in which the box is made.
        thrower->tofuBoxTemplate = &boxTemplate;

        GameObject& house = GameObject::Create("TargetHouse");
        house.transform().SetPosition({8, 0, 20});
        GameObject& target = GameObject::Create("DropTarget");
        target.transform().SetParent(&house.transform(), false);
        target.transform().SetLocalPosition({4, 1, 0});
        GameObject& drop = GameObject::Create("DropPoint");
        drop.transform().SetParent(&house.transform(), false);
        // Undoes the house's x of 8, which puts the zone on the cars' line at x 0, reaching from z
        // 16 to 24. The target ends up at (12, 1, 20), off to the side.
        drop.transform().SetLocalPosition({-8, 0, 0});
        auto& sphere = drop.AddComponent<SphereCollider>();
        sphere.SetRadius(4);
        sphere.SetCenter({0, 1, 0});
        sphere.SetIsTrigger(true);
        drop.AddComponent<Animator>().SetController(RaceAnimations::DropPoint());
        dropPoint = &drop.AddComponent<DropPoint>();
        dropPoint->target = target.transform();
        Engine::Frame(); // the thrower makes its box
    }
    TofuBoxThrower* thrower = nullptr;
    DropPoint* dropPoint = nullptr;
};

TEST_F(DeliveryTest, TheBoxWaitsFrozenOutOfSightUntilTheFirstThrow) {
    // Stops the test here if there is no body, since the next line reads through it.
    ASSERT_TRUE(TofuBoxThrower::rb);
    EXPECT_TRUE(TofuBoxThrower::rb->isKinematic());
    EXPECT_EQ(thrower->tofuBox->transform().position(), TofuBoxThrower::kParkedPosition);
    EXPECT_EQ(TofuBoxThrower::instanceRef.get(), thrower);
}

TEST_F(DeliveryTest, TheFirstTouchDeliversOnceAndThrowsTheBoxTowardTheHouse) {
    int announced = 0;
    RaceManager::OnTofuTargetDelivered.Subscribe([&] { ++announced; });
    // Two colliders of the car pass through the zone; the car drives back through it once more.
    MakeCar({0, 0, 0}, 15);
    MakeCar({1, 0, -3}, 15);
    Seconds(2);
    EXPECT_EQ(race->GetTofuDelivered(), 1);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(dropPoint->active);
    EXPECT_FALSE(dropPoint->sc->enabled());
    EXPECT_TRUE(dropPoint->a->GetCurrentAnimatorStateInfo(0).IsName("DropPointAnimation"));
    EXPECT_TRUE(TofuBoxThrower::audioThrow->isPlaying());
    // Thrown from above the car toward the target beside the road: it moved sideways toward the house.
    ASSERT_FALSE(TofuBoxThrower::rb->isKinematic());
    EXPECT_GT(thrower->tofuBox->transform().position().x, 1.0f);

    // Called directly, with the collider already off, so the script itself has to refuse a second
    // delivery.
    dropPoint->Contact();
    EXPECT_EQ(race->GetTofuDelivered(), 1);
}

TEST_F(DeliveryTest, TheBoxFreezesFiveSecondsAfterTheLastThrow) {
    TofuBoxThrower::ThrowTofuBox({0, 3, 0}, {6, 1, 0});
    Seconds(3);
    TofuBoxThrower::ThrowTofuBox({0, 3, 10}, {6, 1, 10});
    Seconds(4); // 7 s after the first throw, 4 s after the second
    // Each throw starts the five seconds afresh; counted from the first throw, the box would have
    // frozen 2 s ago.
    EXPECT_FALSE(TofuBoxThrower::rb->isKinematic());
    // Brings the time since the second throw to 5.2 s, just past the limit.
    Seconds(1.2f);
    EXPECT_TRUE(TofuBoxThrower::rb->isKinematic());
}

TEST_F(DeliveryTest, AThrowAfterTheBoxIsGoneIsHarmless) {
    Object::Destroy(thrower->tofuBox->transform().gameObject());
    // The frame lets the destruction take effect before the throw.
    Engine::Frame();
    TofuBoxThrower::ThrowTofuBox({0, 3, 0}, {6, 1, 0});
    // Longer than the five-second wait, so a freeze left pending by the throw would come due while
    // the box is gone.
    Seconds(6);
    EXPECT_FALSE(thrower->tofuBox);
}

TEST_F(DeliveryTest, AnUntouchedDropPointIsHiddenButATouchedOneAnimatesOn) {
    dropPoint->DisableOnFail();
    EXPECT_FALSE(dropPoint->gameObject().activeSelf());

    // Undoes the hiding above so that the same drop point can be tried again, this time touched
    // first.
    dropPoint->gameObject().SetActive(true);
    dropPoint->Contact();
    dropPoint->DisableOnFail();
    EXPECT_TRUE(dropPoint->gameObject().activeSelf());
}

} // namespace
