#include <string>

#include "RaceFixture.h"
#include "content/scenes/RaceScreenBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "race/TargetHouseDistCounter.h"

namespace {

// The race screen as the race scene builds it, with a race driver wired to it.
class RaceScreenTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        SceneManager::RegisterScene("RaceScreenTest", [this](Scene&) {
            parts = RaceScreenBuilder::Build();
            auto& driver = GameObject::Create("RaceManager").AddComponent<RaceManager>();
            driver.raceInterface = parts.raceInterface;
            parts.raceInterface->raceManager = driver;
        });
        SceneManager::LoadScene("RaceScreenTest");
        race = GameObject::Find("RaceManager")->GetComponent<RaceManager>();
        Engine::Frame();
    }
    RaceScreenBuilder::Parts parts;
    RaceManager* race = nullptr;
};

TEST_F(RaceScreenTest, TheRaceWindowShowsTheRunsScoreAndCargoOnItsOwnLabels) {
    RaceInterface& screen = *parts.raceInterface;
    EXPECT_EQ(screen.totalDriftScoreText->text(), "0");
    RaceManager::tofuRequired = 3;
    race->HitCargo(3);
    EXPECT_EQ(screen.cargoHealthRace->text(), "97%");
    EXPECT_TRUE(screen.cargoHealthAnimator->GetCurrentAnimatorStateInfo(0).IsName("CargoHealthHighHit"));
    race->SetTotalScore(2500);
    for (int i = 0; i < 200; ++i)
        Engine::Frame();
    EXPECT_EQ(screen.totalDriftScoreText->text(), "2\u00A0500");
}

TEST_F(RaceScreenTest, AHitFlashesTheHealthLabelAndLeavesItInItsOwnColour) {
    Text& label = *parts.raceInterface->cargoHealthRace;
    const Color before = label.color();
    RaceManager::tofuRequired = 3;
    race->HitCargo(5);
    Engine::Frame();
    EXPECT_NE(label.color(), before);
    for (int i = 0; i < 60; ++i)
        Engine::Frame();
    EXPECT_EQ(label.color(), before);
}

TEST_F(RaceScreenTest, TheRepairButtonStartsHiddenAndIsAButtonOnTheRaceWindow) {
    RaceInterface& screen = *parts.raceInterface;
    EXPECT_FALSE(screen.IsRepairButtonActive());
    ASSERT_NE(parts.repairButton->GetComponent<Button>(), nullptr);
    EXPECT_TRUE(parts.repairButton->transform().IsChildOf(screen.canvasRace->transform()));
    screen.ShowRepairButtton();
    EXPECT_TRUE(parts.repairButton->activeInHierarchy());
}

TEST_F(RaceScreenTest, DestroyedCargoSwapsTheRaceWindowForTheFailWindow) {
    RaceInterface& screen = *parts.raceInterface;
    RaceManager::tofuRequired = 1;
    race->HitCargo(100);
    EXPECT_FALSE(screen.canvasRace->activeSelf());
    EXPECT_TRUE(screen.canvasRaceFail->activeInHierarchy());
    EXPECT_EQ(screen.cargoHealthRace->text(), "0%");
}

TEST_F(RaceScreenTest, TheCounterStaysLiveWhenTheRaceWindowIsHidden) {
    TargetHouseDistCounter& counter = *parts.counter;
    EXPECT_FALSE(counter.globalGroup->gameObject().activeSelf());
    EXPECT_FALSE(counter.transform().IsChildOf(parts.raceInterface->canvasRace->transform()));
    ASSERT_TRUE(counter.audioAlarm);
    EXPECT_TRUE(counter.audioAlarm->clip());
}

} // namespace
