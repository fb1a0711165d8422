/*
 * Checks how touches and keys become the car's horizontal and throttle values. The fixture builds
 * a small canvas with a brake button on a pretend handheld device; tests then either call
 * HandleTouch directly or inject input and run a frame, so that the panel and the interface both
 * see it. Phone and desktop differ in what happens without input: the phone keeps the last
 * steering, the desktop returns it to 0. Braking further depends on EnableRotation having been
 * called.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "race/RaceManager.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"
#include "vehicle/SteeringPanelScript.h"

namespace {

// The headless screen is 540 x 960: the middle is x = 270, the top quarter starts at y = 720.
class SteeringPanelTest : public CarTest {
protected:
    // The device type is overridden before the race and the panel exist, so both are made as on a
    // phone. The canvas comes before the Rect calls, which attach to canvasTransform, and the
    // button before the panel that refers to it.
    void SetUp() override {
        CarTest::SetUp();
        SystemInfo::SetDeviceTypeOverride(DeviceType::Handheld);
        MakeRace();
        GameObject& canvas = GameObject::CreateWith<RectTransform>("RaceCanvas");
        canvas.AddComponent<Canvas>();
        canvasTransform = &canvas.transform();
        // The brake button along the bottom, hanging from its top edge.
        brake = &Rect("BrakeButton", {0.5f, 0}, {0.5f, 1}, {0, 150}, {300, 150});
        background = &brake->gameObject().AddComponent<Image>();
        RectTransform& icon = Rect("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        // Rect has attached the icon to the canvas; moving it with false keeps its local
        // placement, so it ends up centred on the button.
        icon.SetParent(brake, false);
        iconImage = &icon.gameObject().AddComponent<Image>();
        panel = &GameObject::Create("SteeringPanel").AddComponent<SteeringPanelScript>();
        panel->breakButton = brake->gameObject();
        race->ResumeGame();
        Engine::Frame();
    }
    void TearDown() override {
        // The override is global and would otherwise still be in force for tests that run later.
        SystemInfo::SetDeviceTypeOverride(std::nullopt);
        CarTest::TearDown();
    }
    // Places a rectangle on the canvas, with position measured from anchor to pivot. For the brake
    // button, anchor (0.5, 0), pivot (0.5, 1) and position (0, 150) put the top edge at y = 150;
    // with size 300 x 150 it covers x 120 to 420 and y 0 to 150, so a touch at (270, 60) hits it.
    RectTransform& Rect(const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                        glm::vec2 size) {
        GameObject& object = GameObject::CreateWith<RectTransform>(name);
        auto& rt = static_cast<RectTransform&>(object.transform());
        rt.SetParent(canvasTransform, false);
        rt.Place(anchor, anchor, pivot, position, size);
        return rt;
    }
    // A finger goes down, and also tells the interface where it is.
    // A finger goes down, stays or is lifted; the interface hears of it through the input as well.
    void Touch(TouchPhase phase, glm::vec2 at) {
        // A resting finger sends nothing new: the earlier touch still holds and only a frame
        // passes.
        if (phase != TouchPhase::Stationary) Input::InjectTouch(1, phase, at);
        Engine::Frame();
    }

    Transform* canvasTransform = nullptr;
    RectTransform* brake = nullptr;
    Image* background = nullptr;
    Image* iconImage = nullptr;
    SteeringPanelScript* panel = nullptr;
};

// One call of HandleTouch: the steering before it, where and how the finger acts, and the steering
// expected after it.
struct SteeringCase {
    float before;
    glm::vec2 position;
    TouchPhase phase;
    float after;
};

TEST_F(SteeringPanelTest, AFingerSteersByTheHalfOfTheScreenItIsOn) {
    // Half of the width, 540 / 2, and three quarters of the height, 960 x 3 / 4.
    EXPECT_EQ(panel->centralBorderPoint, 270);
    EXPECT_EQ(panel->widthThreshold, 720);
    const SteeringCase cases[] = {
        {0, {400, 300}, TouchPhase::Began, 1},       {0, {100, 300}, TouchPhase::Moved, -1},
        {1, {100, 300}, TouchPhase::Stationary, -1}, {1, {270, 300}, TouchPhase::Began, 1}, // the centre line
        {-1, {400, 800}, TouchPhase::Moved, -1},                                            // the top quarter
        {1, {400, 300}, TouchPhase::Ended, 0},       {-1, {100, 300}, TouchPhase::Canceled, -1},
    };
    for (const SteeringCase& c : cases) {
        // Set anew for each row, so no row depends on the one before. A start value that differs
        // from the result shows a change; an equal one shows that the touch was ignored, as with
        // Canceled.
        car->horizontal = c.before;
        panel->HandleTouch(c.position, c.phase);
        EXPECT_EQ(car->horizontal, c.after) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(SteeringPanelTest, ThePhoneKeepsTheSteeringBetweenTouchesTheDesktopLetsGoWithoutAKey) {
    Touch(TouchPhase::Began, {450, 200});
    EXPECT_EQ(car->horizontal, 1);
    Input::InjectFocus(false); // the system takes the finger away
    Engine::Frame();
    EXPECT_EQ(car->horizontal, 1);
    Input::InjectFocus(true);
    Engine::Frame();
    EXPECT_EQ(car->horizontal, 1);

    Input::InjectKey("left", true);
    Engine::Frame();
    EXPECT_EQ(car->horizontal, -1);
    Input::InjectKey("left", false);
    Engine::Frame();
    EXPECT_EQ(car->horizontal, -1);

    SystemInfo::SetDeviceTypeOverride(DeviceType::Desktop);
    Engine::Frame();
    // Neither arrow is held by now, so the desktop drops the -1 that the phone had kept.
    EXPECT_EQ(car->horizontal, 0);
    Input::InjectKey("right", true);
    Engine::Frame();
    EXPECT_EQ(car->horizontal, 1);
}

TEST_F(SteeringPanelTest, AFingerOnTheInterfaceNeverSteersAndOnTheBrakeButtonBrakes) {
    // Centred 300 below the top edge, at y = 660, and 200 high, so it covers y 560 to 760 over the
    // full width. The touch at (450, 660) lies below the 720 limit and on the right half, and
    // would steer to 1 if the button did not catch it.
    Image& pauseButton = Rect("PauseButton", {0.5f, 1}, {0.5f, 0.5f}, {0, -300}, {540, 200})
                             .gameObject()
                             .AddComponent<Image>();
    (void)pauseButton;
    Engine::Frame();
    Touch(TouchPhase::Began, {450, 660}); // on the pause button, right of the middle
    EXPECT_EQ(car->horizontal, 0);
    EXPECT_EQ(car->throttle, 1);
    Touch(TouchPhase::Ended, {450, 660});

    // Before the car is freed the button only changes colour.
    Touch(TouchPhase::Began, {270, 60});
    EXPECT_EQ(car->throttle, 1);
    EXPECT_EQ(iconImage->color(), panel->activeBreak);
    EXPECT_EQ(background->color(), panel->activeBreakBackground);
    Touch(TouchPhase::Ended, {270, 60});
    EXPECT_EQ(iconImage->color(), panel->inactiveBreak);

    car->EnableRotation();
    Touch(TouchPhase::Began, {270, 60});
    EXPECT_EQ(car->throttle, -2);
    // x = 270 counts as the right half, so 0 shows that the brake button kept the touch from
    // steering.
    EXPECT_EQ(car->horizontal, 0);
    Touch(TouchPhase::Stationary, {270, 60});
    EXPECT_EQ(car->throttle, -2);
    Touch(TouchPhase::Ended, {270, 60});
    EXPECT_EQ(car->throttle, 1);
    EXPECT_EQ(background->color(), panel->inactiveBreakBackground);
}

TEST_F(SteeringPanelTest, DownOrSpaceBrakesOnTheDesktopOnceTheCarIsFreed) {
    Input::InjectKey("space", true);
    Engine::Frame();
    EXPECT_EQ(car->throttle, 1);
    // Space is still down from the check above when the car is freed, and the loop begins with
    // that same key.
    car->EnableRotation();
    for (const char* key : {"space", "down"}) {
        Input::InjectKey(key, true);
        Engine::Frame();
        EXPECT_EQ(car->throttle, -2) << key;
        Input::InjectKey(key, false);
        Engine::Frame();
        EXPECT_EQ(car->throttle, 1) << key;
    }
}

} // namespace
