/*
 * Builds the race screen in a small scene of its own and drives it frame by frame through button
 * presses, injected keys and direct calls, then reads back windows, labels, animator states, game
 * time and stored flags. Two fixtures do the building: one for checks on the screen as laid out,
 * and one for the flow through tutorial, countdown, pause, fail and leaving. A fixture's SetUp
 * registers a scene callback, loads the scene, fetches the driver and runs one frame, so each test
 * starts with that frame already spent. The tests also work on static state such as
 * RaceManager::tofuRequired, the time scale and PlayerPrefs, which is why flags that steer the
 * start are written before the scene loads.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "RaceFixture.h"
#include "content/race/RaceScreenBuilder.h"
#include "office/SimpleMessageScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "race/RaceResults.h"
#include "race/RaceSceneChange.h"
#include "race/RaceTutorial.h"
#include "race/TargetHouseDistCounter.h"
#include "state/TextKeeper.h"
#include "state/TextLocalization.h"
#include "state/VarKeeper.h"
#include "support/ThemeChecks.h"

namespace {

// The race screen as the race scene builds it, with a race driver wired to it.
class RaceScreenTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        SceneManager::RegisterScene("RaceScreenTest", [this](Scene&) {
            parts = RaceScreenBuilder::Build();
            auto& driver = GameObject::Create("RaceManager").AddComponent<RaceManager>();
            // The link is needed both ways: the driver reports hits and score to the screen, and
            // the screen's buttons act on the driver.
            driver.raceInterface = parts.raceInterface;
            parts.raceInterface->raceManager = driver;
        });
        SceneManager::LoadScene("RaceScreenTest");
        // The scene callback has run by the time LoadScene returns, so the driver can be looked up
        // at once and parts is already filled.
        race = GameObject::Find("RaceManager")->GetComponent<RaceManager>();
        Engine::Frame();
    }
    RaceScreenBuilder::Parts parts;
    RaceManager* race = nullptr;
};

// The same screen from the second run on: the race tutorial is done, so the start countdown plays at once.
// Scene changes are recorded instead of made.
class RaceScreenFlowTest : public RaceTest {
protected:
    // The order matters: the tutorial flag and the music switch are set before the scene is built,
    // so the screen sees them from its first frame. A derived fixture therefore has to change
    // tutorialDone or musicOff before it calls this.
    void SetUp() override {
        RaceTest::SetUp();
        if (tutorialDone) PlayerPrefs::SetInt(RaceTutorial::kDoneKey, 1);
        if (musicOff) VarKeeper::MusicOn(false);
        // Because the loader only notes the name, the race scene stays in place after a button
        // asks to leave, and a test can go on pressing buttons and count the requests.
        RaceSceneChange::SetLoader([this](const std::string& scene) { loaded.push_back(scene); });
        SceneManager::RegisterScene("RaceScreenFlowTest", [this](Scene&) {
            parts = RaceScreenBuilder::Build();
            auto& driver = GameObject::Create("RaceManager").AddComponent<RaceManager>();
            driver.raceInterface = parts.raceInterface;
            parts.raceInterface->raceManager = driver;
            parts.tutorial->raceManager = driver;
        });
        SceneManager::LoadScene("RaceScreenFlowTest");
        race = GameObject::Find("RaceManager")->GetComponent<RaceManager>();
        screen = parts.raceInterface;
        Engine::Frame();
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest whole frame: 0.7 gives 42
    // frames, 5 gives 300. The count does not depend on the time scale, so it also measures waits
    // while the race is stopped.
    static void RealSeconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i)
            Engine::Frame();
    }
    // A button of a window's card, by its name there.
    static Button& CardButton(const Ref<GameObject>& window, const std::string& name) {
        // The button is looked up below the window's Panel child and dereferenced unchecked, so
        // the name has to exist there.
        return *window->transform().Find("Panel/" + name)->gameObject().GetComponent<Button>();
    }
    // Press and release get a frame each, so that the next call is a new key press and not a held
    // key. One call therefore uses up two frames, which timed checks after it have to allow for.
    static void Escape() {
        Input::InjectKey("escape", true);
        Engine::Frame();
        Input::InjectKey("escape", false);
        Engine::Frame();
    }
    // Both switches are read once, in SetUp; changing them in a test body has no effect.
    bool tutorialDone = true;
    bool musicOff = false;
    RaceScreenBuilder::Parts parts;
    RaceManager* race = nullptr;
    RaceInterface* screen = nullptr;
    // Names of the scenes asked for, oldest first. They add up over a test, so a second request
    // shows as a second entry.
    std::vector<std::string> loaded;
};

// Leaves the done flag unset, so the tutorial opens and holds back the start countdown.
class FirstRunScreenTest : public RaceScreenFlowTest {
protected:
    void SetUp() override {
        tutorialDone = false;
        RaceScreenFlowTest::SetUp();
    }
};

// Switches the music off before the screen exists, so a test sees what the sounds take over at the
// start and not a later change.
class MusicOffScreenTest : public RaceScreenFlowTest {
protected:
    void SetUp() override {
        musicOff = true;
        RaceScreenFlowTest::SetUp();
    }
};

// Only the two finish sounds go quiet with the music. The reward counter and the box throw must
// stay audible, so muting every source of the results would fail here.
TEST_F(MusicOffScreenTest, TheResultsFinishSoundsFollowTheMusicSwitchFromTheStart) {
    EXPECT_TRUE(screen->raceResults->raceFinishSound->mute());
    EXPECT_TRUE(screen->raceResults->raceFinishWaiting->mute());
    EXPECT_FALSE(screen->raceResults->rewardCounter->mute());
    EXPECT_FALSE(screen->raceResults->tofuboxThrow->mute());
}

TEST_F(RaceScreenFlowTest, TheResultsRatingButtonOpensTheStorePage) {
    // As the end of the results brings it in.
    screen->canvasRaceComplete->SetActive(true);
    // The button can be live only if each object above it is active too, so the walk goes from the
    // rating block up to the root.
    for (Transform* t = &screen->raceResults->rateTheApp->transform(); t; t = t->parent())
        t->gameObject().SetActive(true);
    Button* rate =
        screen->raceResults->rateTheApp->transform().Find("RateButton")->gameObject().GetComponent<Button>();
    ASSERT_NE(rate, nullptr);
    rate->Press();
    // The stored flag shows that the press reached the rating handler; a direct call of RateTheApp
    // sets the same one.
    EXPECT_EQ(PlayerPrefs::GetInt(RaceInterface::kRateTheAppKey), 1);
}

TEST_F(FirstRunScreenTest, TheStartCountdownWaitsUntilTheTutorialIsDone) {
    // The tutorial stops the race a second in; the countdown has not begun however long it stays open.
    RealSeconds(20);
    EXPECT_TRUE(parts.tutorial->window1Canvas->activeSelf());
    EXPECT_FALSE(screen->startCountdownBegun());
    EXPECT_TRUE(screen->countdownAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Writing the flag directly, without pressing through the pages, shows that the countdown
    // waits on the stored value; one frame is enough for it to be noticed.
    PlayerPrefs::SetInt(RaceTutorial::kDoneKey, 1);
    Engine::Frame();
    EXPECT_TRUE(screen->startCountdownBegun());
    EXPECT_TRUE(screen->countdownAnimator->GetCurrentAnimatorStateInfo(0).IsName("StartRaceCountdown"));
}

TEST_F(FirstRunScreenTest, TheTutorialStopsTheRaceAndNeedsFourPressesToReachItsLastWindow) {
    RaceTutorial& tutorial = *parts.tutorial;
    // A second of the race runs first (a frame has run already).
    int frames = 1;
    // The limit of 200 frames ends the loop if the window does not open; the check on the frame
    // count then fails instead of the test hanging.
    while (!tutorial.window1Canvas->activeSelf() && frames < 200) {
        Engine::Frame();
        ++frames;
    }
    // One second is 60 frames; the tolerance of 2 leaves room for the frame on which the timer
    // starts and the one on which the window appears.
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_TRUE(RaceManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0);

    const Ref<GameObject> steps[] = {tutorial.step1Text, tutorial.step2Text, tutorial.step3Text,
                                     tutorial.step4Text};
    // Animator states by page, in the same order as the step texts. The first page shows the idle
    // picture, as no control is explained yet.
    const char* pictures[] = {"Idle", "RaceTutorialLeftTurn", "RaceTutorialRightTurn", "RaceTutorialBrake"};
    // press counts from 0 while tutorial.step counts from 1, so the first pass expects step 1 and
    // the fourth step 4.
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        EXPECT_EQ(tutorial.step, press + 1);
        // Exactly one text may be active, so a page that forgets to hide the one before it fails
        // as well.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(steps[i]->activeSelf(), i == press);
        EXPECT_TRUE(tutorial.screenshotAnimator->GetCurrentAnimatorStateInfo(0).IsName(pictures[press]));
        // Each page's button reads OK at once and takes a press after a moment of real time; a press before
        // does nothing.
        EXPECT_EQ(tutorial.buttonText->text(), TextKeeper::GetLocalizationValue("OK"));
        tutorial.button->Press();
        EXPECT_EQ(tutorial.step, press + 1);
        // The two waits bracket the lock: 0.1 s before its end the button is still dead, and 0.05
        // s after its end it is live. Game time is stopped here, so a lock counted in game time
        // would not run out.
        RealSeconds(RaceTutorial::kPageLock - 0.1f);
        EXPECT_FALSE(tutorial.button->interactable());
        RealSeconds(0.15f);
        ASSERT_TRUE(tutorial.button->interactable());
        // Checked before each press, so it is the fourth press and no earlier one that opens the
        // second window.
        EXPECT_FALSE(tutorial.window2Canvas->activeSelf());
        tutorial.button->Press();
    }
    EXPECT_FALSE(tutorial.window1Canvas->activeSelf());
    ASSERT_TRUE(tutorial.window2Canvas->activeSelf());

    // Window 2's button reads GO and, after the same moment, starts the run.
    EXPECT_EQ(tutorial.buttonTextWindow2->text(), TextKeeper::GetLocalizationValue("GO"));
    // The second window has a lock of its own: this press comes right after it opened and must
    // leave it open.
    tutorial.buttonWindow2->Press();
    EXPECT_TRUE(tutorial.window2Canvas->activeSelf());
    RealSeconds(RaceTutorial::kPageLock + 0.05f);
    EXPECT_EQ(Time::timeScale(), 0);
    tutorial.buttonWindow2->Press();
    EXPECT_FALSE(tutorial.window2Canvas->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(RaceTutorial::kDoneKey), 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(RaceManager::gamePaused);
    // The last press stores the done flag; the countdown begins on the frame after that.
    Engine::Frame();
    EXPECT_TRUE(screen->startCountdownBegun());
}

TEST_F(RaceScreenFlowTest, WithTheTutorialDoneTheCountdownPlaysAtOnceAndNoTutorialShows) {
    EXPECT_TRUE(screen->startCountdownBegun());
    // Long enough for the start countdown to end, so the race window should be fully visible and a
    // tutorial would have had time to open.
    RealSeconds(5);
    EXPECT_FALSE(parts.tutorial->window1Canvas->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(screen->canvasRace->GetComponent<CanvasGroup>()->alpha(), 1);
}

TEST_F(RaceScreenFlowTest, BehindTheStartCountdownTheRaceWindowCannotBePaused) {
    Button& pause = *screen->canvasRace->transform().Find("PauseButton")->gameObject().GetComponent<Button>();
    // One second in, the countdown is still running. The button and the escape key are checked
    // separately, since a dead button alone would not stop the key.
    RealSeconds(1);
    EXPECT_FALSE(pause.IsInteractable());
    Escape();
    EXPECT_FALSE(screen->canvasPause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    // With the second before and the two frames of Escape, about five seconds have passed and the
    // countdown is over, so the same key now pauses.
    RealSeconds(4);
    EXPECT_TRUE(pause.IsInteractable());
    Escape();
    EXPECT_TRUE(screen->canvasPause->activeSelf());
}

TEST_F(RaceScreenFlowTest, PauseAndResumeSwapTheWindowsAndStopGameTimeBehindTheCountdown) {
    // The two ways to pause and resume. Each runs the whole cycle, and the second starts from the
    // state the first left behind, so an incomplete resume shows up there.
    struct Trigger {
        const char* name;
        bool escape;
    };
    // Pausing is refused during the start countdown, so it has to finish first.
    RealSeconds(5);
    for (Trigger trigger : {Trigger{"buttons", false}, Trigger{"escape", true}}) {
        SCOPED_TRACE(trigger.name);
        if (trigger.escape)
            Escape();
        else
            screen->canvasRace->transform().Find("PauseButton")->gameObject().GetComponent<Button>()->Press();
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(RaceManager::gamePaused);
        EXPECT_TRUE(screen->canvasPause->activeSelf());
        EXPECT_FALSE(screen->canvasRace->activeSelf());

        if (trigger.escape)
            Escape();
        else
            CardButton(screen->canvasPause, "Resume").Press();
        // The pause window closes at once; the race stays stopped and hidden while the countdown runs.
        EXPECT_FALSE(screen->canvasPause->activeSelf());
        EXPECT_TRUE(screen->countdownAnimator->GetCurrentAnimatorStateInfo(0).IsName("ResumeRaceCountdown"));
        // Taken from the state that is playing, so the waits below follow the clip if its length
        // changes.
        float length = screen->countdownAnimator->GetCurrentAnimatorStateInfo(0).length;
        // Stops 0.2 s, or 12 frames, before the end. With the escape key up to two frames of the
        // countdown have already gone by, which still leaves about ten.
        RealSeconds(length - 0.2f);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_FALSE(screen->canvasRace->activeSelf());
        // Ends about 0.1 s past the clip, when the window, game time and the paused flag must all
        // be back.
        RealSeconds(0.3f);
        EXPECT_TRUE(screen->canvasRace->activeSelf());
        EXPECT_TRUE(screen->raceCanvasAnimator->GetCurrentAnimatorStateInfo(0).IsName("RaceCanvasShow"));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(RaceManager::gamePaused);
    }
}

TEST_F(RaceScreenFlowTest, NoCountdownNumberStaysOnScreenAfterTheStartOrAResume) {
    Transform& countdown = screen->countdownAnimator->transform();
    // Joins the names of the active numbers, for example "Three ", and gives an empty string when
    // none is active. A failed check thus names the number left behind.
    auto shown = [&countdown] {
        std::string names;
        for (const char* name : {"Three", "Two", "One", "Go"})
            if (countdown.Find(name)->gameObject().activeSelf()) names += std::string(name) + " ";
        return names;
    };
    RealSeconds(5);
    EXPECT_EQ(shown(), "");
    screen->OnPause();
    screen->OnResume();
    // Proves that the resume countdown does show numbers; without this the empty result at the end
    // could pass with no countdown at all.
    RealSeconds(1);
    EXPECT_NE(shown(), "");
    RealSeconds(4);
    EXPECT_FALSE(RaceManager::gamePaused);
    EXPECT_EQ(shown(), "");
}

TEST_F(RaceScreenFlowTest, TheAppGoingToTheBackgroundPausesARunningRaceOnce) {
    // A running race is needed, as the start countdown blocks pausing.
    RealSeconds(5);
    int pauses = 0;
    RaceManager::OnGamePaused.Subscribe([&pauses] { ++pauses; });
    Application::NotifyPause(true);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(screen->canvasPause->activeSelf());
    // Coming back changes nothing; leaving again with the pause window open does not pause twice.
    Application::NotifyPause(false);
    Application::NotifyPause(true);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(screen->canvasPause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    // Nor does it on the fail window.
    CardButton(screen->canvasPause, "Resume").Press();
    // Lets the resume countdown run out, so the hit lands in a running race.
    RealSeconds(3);
    // With one box required, a hit of 100 destroys the cargo and brings up the fail window. From
    // there a further pause must neither raise the event nor open the pause window.
    RaceManager::tofuRequired = 1;
    race->HitCargo(100);
    Application::NotifyPause(true);
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(screen->canvasPause->activeSelf());
}

TEST_F(RaceScreenFlowTest, TheOfficeButtonFirstWarnsThatTheTofuIsLostThenLeaves) {
    RealSeconds(5);
    screen->OnPause();
    Button& office = CardButton(screen->canvasPause, "Office");
    // The first press only warns and stores a flag that the warning was given. With that flag set,
    // the second press leaves; the pause window stays open in between so that it can be pressed
    // again.
    office.Press();
    EXPECT_TRUE(loaded.empty());
    ASSERT_TRUE(SimpleMessageScript::instance);
    EXPECT_TRUE(SimpleMessageScript::instance->IsShown());
    EXPECT_EQ(SimpleMessageScript::instance->messageText->text(),
              TextLocalization::Localized("TOFU_LOSE_ATTENTION"));
    EXPECT_EQ(PlayerPrefs::GetInt(RaceInterface::kTofuLoseAttentionKey), 1);
    EXPECT_TRUE(screen->canvasPause->activeSelf());

    office.Press();
    EXPECT_EQ(loaded, std::vector<std::string>{"OfficeScene"});
}

TEST_F(RaceScreenFlowTest, ACompletedMissionOrALaterRunLeavesForTheOfficeAtOnce) {
    // A completed mission has no tofu to lose, so the call leaves without a warning and without
    // using up the flag, which stays unset for a later run.
    screen->ReturnToOffice(true);
    EXPECT_EQ(loaded, std::vector<std::string>{"OfficeScene"});
    EXPECT_FALSE(PlayerPrefs::HasKey(RaceInterface::kTofuLoseAttentionKey));
    // Stands for a player who has already been warned. Leaving from the fail window must then go
    // straight to the office, as the second recorded request.
    PlayerPrefs::SetInt(RaceInterface::kTofuLoseAttentionKey, 1);
    RaceManager::tofuRequired = 1;
    race->HitCargo(100);
    CardButton(screen->canvasRaceFail, "Office").Press();
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_FALSE(SimpleMessageScript::instance->IsShown());
}

TEST_F(RaceScreenFlowTest, TheOfficeIsReachedThroughTheLoadingOverlay) {
    // Drops the recording loader set in SetUp, so that the button causes real scene loads that can
    // be watched.
    RaceSceneChange::ResetStatics();
    // Marks the warning as given, so that a single press is enough to leave.
    PlayerPrefs::SetInt(RaceInterface::kTofuLoseAttentionKey, 1);
    RealSeconds(5);
    screen->OnPause();
    ASSERT_EQ(Time::timeScale(), 0);
    std::vector<std::string> passed;
    auto seen =
        SceneManager::sceneLoaded().Subscribe([&passed](Scene& scene) { passed.push_back(scene.name()); });
    CardButton(screen->canvasPause, "Office").Press();
    // Runs until the office is the active scene, for at most 600 frames, so a load that gets stuck
    // fails the checks below instead of hanging.
    for (int i = 0; i < 10 * 60 && SceneManager::GetActiveScene().name() != "OfficeScene"; ++i)
        Engine::Frame();
    // The exact list proves the order and that no further scene was loaded on the way. Game time
    // was stopped by the pause and has to run again on arrival.
    EXPECT_EQ(passed, (std::vector<std::string>{"LoaderScene", "OfficeScene"}));
    EXPECT_EQ(Time::timeScale(), 1);
    // The subscriber holds a reference to the local list, so it has to go before the test returns.
    SceneManager::sceneLoaded().Unsubscribe(seen);
}

TEST_F(RaceScreenFlowTest, BothRestartButtonsDriveTheSameMissionAgain) {
    RealSeconds(5);
    screen->OnPause();
    CardButton(screen->canvasPause, "Restart").Press();
    RaceManager::tofuRequired = 1;
    race->HitCargo(100);
    CardButton(screen->canvasRaceFail, "Restart").Press();
    EXPECT_EQ(loaded, (std::vector<std::string>{"TrackScene", "TrackScene"}));
    // The hit had taken the health down to 0; the full value shows that a restart also resets the
    // cargo, not just asks for the track again.
    EXPECT_EQ(race->GetCargoHealth(), 100);
}

TEST_F(RaceScreenFlowTest, TheRatingLinkOpensTheStoreOnceAndIsReported) {
    std::string opened;
    // Takes the place of the real opener, so no browser starts; returning true reports the link as
    // opened.
    Application::SetUrlOpener([&opened](const std::string& url) {
        opened = url;
        return true;
    });
    std::vector<std::string> events;
    Analytics::SetSink([&events](const std::string& name, const std::vector<AnalyticsParameter>&) {
        events.push_back(name);
    });
    screen->RateTheApp();
    EXPECT_EQ(Application::lastOpenedUrl(), BuildInfo::storeUrl);
    EXPECT_EQ(PlayerPrefs::GetInt(RaceInterface::kRateTheAppKey), 1);
    // Comparing the whole list also rules out a second or an additional event.
    EXPECT_EQ(events, std::vector<std::string>{"RateTheApp"});
}

TEST_F(RaceScreenFlowTest, ASkippableWaitEndsAfterItsTimeOrAtTheFirstSkipTouch) {
    struct Case {
        const char* name;
        int touchAtFrame; // -1: never
        int endsAfterFrames;
    };
    // Half a second is 30 frames of real time, whatever the time scale.
    Time::SetTimeScale(0);
    // No touch: 0.5 s at 60 frames a second ends at frame 30. A touch already seen ends the wait
    // with no frame needed. A touch at frame 10 ends it there, 20 frames early.
    for (Case c : {Case{"no touch", -1, 30}, Case{"touch already seen", 0, 0}, Case{"touch later", 10, 10}}) {
        SCOPED_TRACE(c.name);
        int frame = 0;
        bool ended = false;
        // The coroutine reaches frame, ended and the case through the lambda's references, so the
        // lambda and these locals must outlive it. They last until the end of this pass, and the
        // wait is over before that.
        auto waiter = [&]() -> Sequence {
            co_await RaceInterface::SkippableWait(
                0.5f, [&] { return c.touchAtFrame >= 0 && frame >= c.touchAtFrame; });
            ended = true;
        };
        screen->StartSequence(waiter());
        // The limit lies well above the longest expected wait of 30 frames, so a wait that does
        // not end is reported by the check on ended.
        while (!ended && frame < 100) {
            ++frame;
            Engine::Frame();
        }
        EXPECT_TRUE(ended);
        // One frame of slack, as the wait may be looked at before or after the counter moves on.
        EXPECT_LE(std::abs(frame - (c.endsAfterFrames == 0 ? 0 : c.endsAfterFrames)), 1) << frame;
    }
}

// The race window, the countdown, the pause, fail and results windows, the race tutorial and the message box
// colour their texts from the theme.
// On a phone with a notch and a home bar, and on a landscape window with camera cuts at the sides, every
// button of the race window and of the pause, fail and results windows lies inside the safe area, as does
// the distance counter under the top bar, while the windows' shades still cover the whole screen.
TEST_F(RaceScreenTest, TheWindowsKeepTheirButtonsInsideTheSafeArea) {
    struct Notched {
        int width, height;
        Rect safe;
    };
    // The upright case leaves y from 90 to 2250 over the full width. The landscape one leaves x
    // from 120 to 1800 and y from 0 to 1030, so the sides are tested as well.
    const Notched cases[] = {{1080, 2400, {0, 90, 1080, 2400 - 90 - 150}},
                             {1920, 1080, {120, 0, 1920 - 240, 1080 - 50}}};
    RaceInterface& screen = *parts.raceInterface;
    const Ref<GameObject> windows[] = {screen.canvasRace, screen.canvasPause, screen.canvasRaceFail,
                                       screen.canvasRaceComplete};
    for (const Notched& notched : cases) {
        SCOPED_TRACE(std::to_string(notched.width) + " x " + std::to_string(notched.height));
        Screen::SetResolution(notched.width, notched.height);
        Screen::SetSafeAreaOverride(notched.safe);
        const Rect whole{0, 0, static_cast<float>(notched.width), static_cast<float>(notched.height)};
        for (const Ref<GameObject>& window : windows) {
            // Shows one window at a time, so only its own buttons are measured.
            for (const Ref<GameObject>& other : windows)
                other->SetActive(other == window);
            // The results bring their buttons in one by one at the end; here they are all shown at once.
            if (window == screen.canvasRaceComplete)
                for (Button* button : window->GetComponentsInChildren<Button>(true))
                    for (Transform* t = &button->transform(); t; t = t->parent())
                        t->gameObject().SetActive(true);
            // Gives the layout a frame to take in the new resolution, safe area and active window
            // before positions are read.
            Engine::Frame();
            // Counts the buttons measured; a window with none would otherwise pass without a
            // single check.
            int seen = 0;
            for (Button* button : window->GetComponentsInChildren<Button>()) {
                // Windows fade in, so a button counts once it is live, seen or not yet.
                if (!button->gameObject().activeInHierarchy()) continue;
                ++seen;
                const Rect r = static_cast<RectTransform&>(button->transform()).worldRect();
                // One pixel of tolerance on each side absorbs rounding in the scaled layout.
                EXPECT_TRUE(r.x >= notched.safe.x - 1 && r.y >= notched.safe.y - 1 &&
                            r.xMax() <= notched.safe.xMax() + 1 && r.yMax() <= notched.safe.yMax() + 1)
                    << window->name() << ": " << button->name() << " at " << r.x << ", " << r.y << " "
                    << r.width << " x " << r.height;
            }
            EXPECT_GT(seen, 0) << window->name();
            if (window == screen.canvasRace) {
                // The distance to the next house sits under the top bar, both moved in by the notch.
                const Rect counter =
                    GameObject::Find("TargetHouseCounter")->GetComponent<RectTransform>()->worldRect();
                EXPECT_TRUE(counter.y >= notched.safe.y - 1 && counter.yMax() <= notched.safe.yMax() + 1)
                    << "the distance counter at " << counter.y << " .. " << counter.yMax();
                // Staying inside the safe area is not enough: pushed in by the notch, the counter
                // could still land on the bar, so it is compared with each of its parts.
                for (const char* topBar : {"ScorePanel", "CargoHealth", "RaceProgress"})
                    EXPECT_FALSE(counter.Overlaps(
                        GameObject::Find(topBar)->GetComponent<RectTransform>()->worldRect()))
                        << "the distance counter covers " << topBar;
            }
            // Not each window needs a shade, so one without it is skipped. The shade is measured
            // against the whole screen, since keeping it to the safe area would leave bare strips
            // at the edges.
            if (Transform* shade = window->transform().Find("Shade")) {
                const Rect r = static_cast<RectTransform*>(shade)->worldRect();
                EXPECT_TRUE(r.x <= 1 && r.y <= 1 && r.xMax() >= whole.xMax() - 1 &&
                            r.yMax() >= whole.yMax() - 1)
                    << window->name() << ": the shade ends at " << r.x << ", " << r.y << " " << r.width
                    << " x " << r.height;
            }
        }
    }
    // The screen size and safe area are static, so they are put back for the tests that follow.
    Screen::SetSafeAreaOverride(std::nullopt);
    Screen::Reset();
}

TEST_F(RaceScreenTest, EveryTextOfTheRaceScreenTakesItsColourFromTheTheme) {
    EXPECT_THAT(ThemeChecks::TextsOffTheme(parts.raceInterface->gameObject()), testing::IsEmpty());
}

TEST_F(RaceScreenTest, TheRaceWindowShowsTheRunsScoreAndCargoOnItsOwnLabels) {
    RaceInterface& screen = *parts.raceInterface;
    EXPECT_EQ(screen.totalDriftScoreText->text(), "0");
    RaceManager::tofuRequired = 3;
    // Three points off a full 100 give the 97% on the label, still in the range that plays the
    // high-health hit animation.
    race->HitCargo(3);
    EXPECT_EQ(screen.cargoHealthRace->text(), "97%");
    EXPECT_TRUE(screen.cargoHealthAnimator->GetCurrentAnimatorStateInfo(0).IsName("CargoHealthHighHit"));
    race->SetTotalScore(2500);
    // Gives the score label time to reach the new total before it is read.
    for (int i = 0; i < 200; ++i)
        Engine::Frame();
    // Thousands are set apart by a no-break space, so a plain space would not match.
    EXPECT_EQ(screen.totalDriftScoreText->text(), "2\u00A0500");
}

TEST_F(RaceScreenTest, AHitFlashesTheHealthLabelAndLeavesItInItsOwnColour) {
    Text& label = *parts.raceInterface->cargoHealthRace;
    const Color before = label.color();
    RaceManager::tofuRequired = 3;
    race->HitCargo(5);
    // The flash appears with the next frame; within a second more the label must be back at the
    // exact colour it had before the hit.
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
    // Checks the whole chain of parents, so the race window has to be active too, not just the
    // button.
    EXPECT_TRUE(parts.repairButton->activeInHierarchy());
}

TEST_F(RaceScreenTest, DestroyedCargoSwapsTheRaceWindowForTheFailWindow) {
    RaceInterface& screen = *parts.raceInterface;
    RaceManager::tofuRequired = 1;
    race->HitCargo(100);
    // No frame runs between the hit and these checks: the windows and the label must change within
    // the call itself.
    EXPECT_FALSE(screen.canvasRace->activeSelf());
    EXPECT_TRUE(screen.canvasRaceFail->activeInHierarchy());
    EXPECT_EQ(screen.cargoHealthRace->text(), "0%");
}

TEST_F(RaceScreenTest, TheCounterStaysLiveWhenTheRaceWindowIsHidden) {
    TargetHouseDistCounter& counter = *parts.counter;
    EXPECT_FALSE(counter.globalGroup->gameObject().activeSelf());
    // Were the counter a child of the race window, hiding that window would deactivate it as well.
    // It therefore sits outside, with only its visible group switched off at the start.
    EXPECT_FALSE(counter.transform().IsChildOf(parts.raceInterface->canvasRace->transform()));
    ASSERT_TRUE(counter.audioAlarm);
    EXPECT_TRUE(counter.audioAlarm->clip());
}

} // namespace

namespace {

TEST_F(FirstRunScreenTest, ThePictureOfTheControlsHoldsTheFingerWhereEachStepExplains) {
    struct Case {
        const char* state;
        const char* lit; // the part that lights up under the finger
        float fingerX;
    };
    // The tutorial opens after about 60 frames; 1.1 s is 66, so its window is up and game time has
    // stopped.
    RealSeconds(1.1f);
    ASSERT_TRUE(parts.tutorial->window1Canvas->activeSelf());
    Animator& picture = *parts.tutorial->screenshotAnimator;
    Transform& phone = picture.transform();
    auto alpha = [&phone](const char* part) {
        return phone.Find(part)->gameObject().GetComponent<Image>()->color().a;
    };
    for (Case c : {Case{"RaceTutorialLeftTurn", "LeftHalf", -95},
                   Case{"RaceTutorialRightTurn", "RightHalf", 95}, Case{"RaceTutorialBrake", "Brake", 0}}) {
        SCOPED_TRACE(c.state);
        // Starts the state from its beginning on layer 0, so each case is measured at the same
        // moment whatever played before.
        picture.Play(c.state, 0, 0);
        // The animation runs on real time, so it moves while the race stands still.
        RealSeconds(0.7f);
        GameObject& finger = phone.Find("Finger")->gameObject();
        EXPECT_TRUE(finger.activeSelf());
        EXPECT_FLOAT_EQ(static_cast<RectTransform&>(finger.transform()).anchoredPosition().x, c.fingerX);
        // Exactly the half named by the case may be lit. For the brake neither name matches, so
        // both halves must stay at 0.3 or below, and the brake itself is checked on its own.
        for (const char* part : {"LeftHalf", "RightHalf"})
            EXPECT_EQ(alpha(part) > 0.3f, std::string(part) == c.lit) << part;
        if (std::string(c.lit) == "Brake") {
            EXPECT_GT(alpha("Brake"), 0.8f);
        }
    }
}

} // namespace
