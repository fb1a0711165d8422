#include "content/race/RaceTutorialBuilder.h"

#include <string>

#include "content/race/RaceScreenAnimations.h"
#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceTutorial.h"

namespace RaceTutorialBuilder {

using namespace UiKit;

namespace {
const Color kGrass = Color::FromBytes(126, 186, 92);
const Color kAsphalt = Color::FromBytes(96, 96, 104);

// A phone running the game, seen from the front: a road up the middle, the car, the brake button at the
// bottom, the two halves of the screen that light up while held, and the finger.
Animator& ControlsPicture(Transform& parent, glm::vec2 position) {
    const glm::vec2 size{400, 600};
    RectTransform& phone = Box("Screenshot", parent, {0.5f, 1}, {0.5f, 1}, position, size);
    Picture(phone, "Sprites/Panel", kInk, true).SetRaycastTarget(false);
    const float inset = 16;
    const glm::vec2 inner = size - 2 * inset;
    RectTransform& screen = Box("Screen", phone, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, inner);
    Picture(screen, "Sprites/White", kGrass).SetRaycastTarget(false);
    RectTransform& road = Box("Road", phone, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, inner.y});
    Picture(road, "Sprites/White", kAsphalt).SetRaycastTarget(false);
    // The centre line, clear of the brake button at the bottom.
    for (int i = 0; i < 3; ++i) {
        RectTransform& dash = Box("Line" + std::to_string(i), road, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0, -90.0f + 150.0f * static_cast<float>(i)}, {10, 70});
        Picture(dash, "Sprites/White", Color{1, 1, 1, 0.8f}).SetRaycastTarget(false);
    }
    for (const auto& [name, anchor] : {std::pair{"LeftHalf", 0.0f}, std::pair{"RightHalf", 1.0f}}) {
        RectTransform& half = Box(name, phone, {anchor, 0.5f}, {anchor, 0.5f},
                                  {anchor == 0 ? inset : -inset, 0}, {inner.x / 2, inner.y});
        Picture(half, "Sprites/White", Color{1, 1, 1, 0}).SetRaycastTarget(false);
    }
    RectTransform& brake = Box("Brake", phone, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0, RaceScreenAnimations::TutorialFinger::kBrakeY}, {150, 80});
    Picture(brake, "Sprites/Button", Color{1, 1, 1, 0.35f}, true).SetRaycastTarget(false);
    RectTransform& brakeIcon = Box("Icon", brake, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {50, 50});
    Picture(brakeIcon, "Icons/arrowup", Color::white).SetRaycastTarget(false);
    brakeIcon.SetLocalEulerAngles({0, 0, 180});
    RectTransform& car = Box("Car", phone, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {110, 110});
    Picture(car, "Icons/car", kOrange).SetRaycastTarget(false);
    RectTransform& finger = Box("Finger", phone, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    Picture(finger, "Sprites/Circle", Color{1, 1, 1, 0.9f}).SetRaycastTarget(false);
    finger.gameObject().SetActive(false);

    auto& animator = phone.gameObject().AddComponent<Animator>();
    animator.SetController(RaceScreenAnimations::TutorialPicture());
    animator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    return animator;
}

Animator& WindowAnimator(GameObject& window) {
    auto& animator = window.AddComponent<Animator>();
    animator.SetController(RaceScreenAnimations::SimpleMessage());
    animator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    return animator;
}
} // namespace

RaceTutorial& Build(Transform& canvasRoot) {
    RectTransform& root = Fill("RaceTutorial", canvasRoot);
    auto& tutorial = root.gameObject().AddComponent<RaceTutorial>();

    // Window 1: the picture above, one step's text below it, the button at the bottom.
    GameObject& window1 = Window(root, "Window1", "", kInk, {920, 1260}, 40);
    Transform& panel1 = *window1.transform().Find("Panel");
    tutorial.screenshotAnimator = ControlsPicture(panel1, {0, -60});
    const char* steps[] = {"RACE_TUTORIAL_STEP_1", "RACE_TUTORIAL_STEP_2", "RACE_TUTORIAL_STEP_3",
                           "RACE_TUTORIAL_STEP_4"};
    Ref<GameObject>* stepFields[] = {&tutorial.step1Text, &tutorial.step2Text, &tutorial.step3Text,
                                     &tutorial.step4Text};
    for (int i = 0; i < 4; ++i) {
        RectTransform& text =
            Box("Step" + std::to_string(i + 1), panel1, {0.5f, 1}, {0.5f, 1}, {0, -690}, {820, 320});
        LocalizedLabel(text, steps[i], 50, kInk, TextAnchor::MiddleCenter, {.minSize = 26});
        text.gameObject().SetActive(false);
        *stepFields[i] = text.gameObject();
    }
    PushButton next = SinkingButton("Button", panel1, {0.5f, 0}, {0, 120}, {480, 150}, kGreen, "");
    next.button->SetInteractable(false);
    tutorial.window1Canvas = window1;
    tutorial.window1Animator = WindowAnimator(window1);
    tutorial.button = *next.button;
    tutorial.buttonText = *next.label;
    window1.SetActive(false);

    // Window 2: the last word and the start button, which cannot be pressed before its moment ends; a page
    // like the others, with the picture of the road ahead and the same button.
    GameObject& window2 = Window(root, "Window2", "", kInk, {920, 1260}, 40);
    Transform& panel2 = *window2.transform().Find("Panel");
    ControlsPicture(panel2, {0, -60});
    RectTransform& ready = Box("Text", panel2, {0.5f, 1}, {0.5f, 1}, {0, -690}, {820, 320});
    LocalizedLabel(ready, "RACE_TUTORIAL_READY", 52, kInk, TextAnchor::MiddleCenter, {.minSize = 26});
    PushButton go = SinkingButton("Button", panel2, {0.5f, 0}, {0, 120}, {480, 150}, kGreen, "");
    go.button->SetInteractable(false);
    tutorial.window2Canvas = window2;
    tutorial.window2Animator = WindowAnimator(window2);
    tutorial.buttonWindow2 = *go.button;
    tutorial.buttonTextWindow2 = *go.label;
    window2.SetActive(false);

    Ref<RaceTutorial> tutorialRef = tutorial;
    next.button->onClick().Subscribe([tutorialRef] {
        if (tutorialRef) tutorialRef->NextStep();
    });
    go.button->onClick().Subscribe([tutorialRef] {
        if (tutorialRef) tutorialRef->CloseWindow2();
    });
    return tutorial;
}

} // namespace RaceTutorialBuilder
