/*
 * Tests `Animator`, which runs a controller's states, and `Animation`, which plays a single clip.
 * The fixture builds a panel with a child coin and two clips, joined by a controller with a speed
 * parameter and a transition from "Show" to "Idle". Tests start a state, step the engine by frames
 * of 1/60 s, and then read the state info, the animated properties and a count of fired events.
 */
#include <memory>

#include "UiFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"

namespace {
// The pointers refer to objects made in the scene and are not owned here; the controller is shared
// with the animator.
class AnimatorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        panel = &MakeRect("panel", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                          {100, 100});
        panel->gameObject().AddComponent<CanvasGroup>();
        coin = &MakeRect("coin", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});

        // Idle loops; "Show" slides the panel in over 0.5 s and fades it, then goes back to idle.
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        // The empty path means the object that carries the animator, while "coin" below names its
        // child.
        idle->KeyScale("", 0, 1).KeyScale("", 0.5f, 1.1f).KeyScale("", 1, 1);
        auto show = std::make_shared<AnimationClip>("Show", 0.5f);
        // The easing on a key shapes the stretch up to the next key, so this one governs the whole
        // slide.
        show->KeyAnchoredPosition("", 0, {0, -300}, Ease::OutCubic).KeyAnchoredPosition("", 0.5f, {0, 0});
        show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.5f, 1);
        // The caught coin hides itself at the end of its clip.
        show->KeyActive("coin", 0, true);
        show->AddEvent(0.5f, [this](GameObject& object) {
            ++events;
            object.transform().Find("coin")->gameObject().SetActive(false);
        });
        controller = std::make_shared<AnimatorController>("Panel");
        controller->AddState("Idle", idle);
        // The state refers to the parameter by name, so the same name has to be declared on the
        // controller.
        controller->AddState("Show", show).speedParameter = "speed";
        controller->AddParameter("speed", AnimatorController::ParameterType::Float, 1);
        controller->AddTransition("Show", "Idle");
        animator = &panel->gameObject().AddComponent<Animator>();
        animator->SetController(controller);
    }
    RectTransform* panel = nullptr;
    RectTransform* coin = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller;
    int events = 0;
};
} // namespace

TEST_F(AnimatorTest, PlaysAStateByNameReportsItsLengthAndFiresItsEventsOnce) {
    Engine::Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->Play("Show", 0, 0);
    // The state info already reports the new state, with no frame run since `Play`.
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Show"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    animator->SetFloat("speed", 2); // a speed parameter halves the length game code waits for
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);
    // Put back to 1, as the frame counts below assume the clip's own 0.5 s.
    animator->SetFloat("speed", 1);

    Engine::Frame();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (1 / 60.0f) / 0.5f, 1e-4);
    // After one frame 1/30 of the clip has passed. The cubic ease-out gives 1 - (29/30)^3, about
    // 0.097, which puts the panel near -271.
    EXPECT_LT(panel->anchoredPosition().y, -200); // eased from -300
    EXPECT_TRUE(coin->gameObject().activeSelf());
    // With the frame above this makes 41 frames, about 0.68 s, which is past the end of the clip
    // and leaves time for a wrongly repeated event to show.
    for (int i = 0; i < 40; ++i)
        Engine::Frame();
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_NEAR(panel->anchoredPosition().y, 0, 1e-3);
    // The idle clip has no alpha key, so the last value from "Show" has to stay.
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha(), 1);
    // At the clip's end the state moved on to idle, which loops.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    EXPECT_THROW(animator->Play("Missing"), std::invalid_argument);
    // "speed" exists but is a Float, so setting it as a bool is an error like an unknown name.
    EXPECT_THROW(animator->SetBool("speed", true), std::invalid_argument);
}

TEST_F(AnimatorTest, StandsStillAtSpeedZeroAndCanRunOnRealTime) {
    animator->Play("Show", 0, 0);
    animator->SetSpeed(0);
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    // The pose at time 0 is still applied at speed zero; without it the panel would stay at its
    // built position of 0.
    EXPECT_NEAR(panel->anchoredPosition().y, -300, 1e-3); // held at the first frame
    EXPECT_EQ(events, 0);

    // Jumping to the end fires the end event once, even though the animator stands still.
    animator->Play("Show", 0, 1);
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(events, 1);

    animator->SetSpeed(1);
    animator->Play("Show", 0, 0);
    Time::SetTimeScale(0); // a paused race
    Engine::Frame();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    // The time scale is still 0, so the progress can come just from unscaled time.
    Engine::Frame();
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessATimeIsGivenAndDeactivationRestarts) {
    animator->Play("Show", 0, 0);
    for (int i = 0; i < 6; ++i)
        Engine::Frame();
    // Six frames are 0.1 s, about 0.2 of the clip, so a restart by the next call would be visible.
    float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->Play("Show");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    animator->Play("Show", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    // Reactivation does not resume "Show" at 0.5 but goes back to the state the animator began in.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1);
}

TEST_F(AnimatorTest, AnAnimationPlaysOneClipAndReportsWhetherItIsPlaying) {
    auto pop = std::make_shared<AnimationClip>("RewardForDeliveredTofu", 0.25f);
    pop->KeyScale("", 0, 0.0f, Ease::OutBack).KeyScale("", 0.25f, 1.0f);
    int fired = 0;
    // An event at time 0 is easy to miss or to fire twice, as it falls on the very start of
    // playback.
    pop->AddEvent(0, [&](GameObject&) { ++fired; });
    Animation& animation = coin->gameObject().AddComponent<Animation>();
    // Turned off before the clip is added, so that nothing plays until `Play` is called.
    animation.SetPlayAutomatically(false);
    animation.AddClip(pop);
    EXPECT_FALSE(animation.isPlaying());
    animation.Play();
    EXPECT_TRUE(animation.IsPlaying("RewardForDeliveredTofu"));
    int frames = 0;
    // The cap of 100 turns a clip that never ends into a failed count instead of a hang.
    while (animation.isPlaying() && frames < 100) {
        Engine::Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 15); // 0.25 s at 60 frames per second
    EXPECT_EQ(fired, 1);
    // The ease-out overshoots 1 on the way, so the final value must come from the last key.
    EXPECT_FLOAT_EQ(coin->localScale().x, 1.0f);
}
