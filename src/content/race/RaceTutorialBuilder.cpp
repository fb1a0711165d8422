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
// A tutorial window with its card, the child "Panel"; it hides once built.
struct TutorialWindow {
    GameObject* window = nullptr;
    Transform* panel = nullptr;
};
TutorialWindow MakeWindow(Transform& root, const char* name, float height) {
    GameObject& window = Window(root, name, "", kInk, {920, height}, 40);
    return {&window, window.transform().Find("Panel")};
}

// The window's button at the bottom of its card, which waits until the tutorial lets it be pressed.
PushButton WaitingButton(Transform& panel, Color color) {
    PushButton button = SinkingButton("Button", panel, {0.5f, 0}, {0, 120}, {480, 150}, color, "");
    button.button->SetInteractable(false);
    return button;
}

// A page's text under the picture of the controls.
RectTransform& PageText(Transform& panel, const std::string& name, const char* key, int size) {
    RectTransform& text = Box(name, panel, {0.5f, 1}, {0.5f, 1}, {0, -690}, {820, 320});
    LocalizedLabel(text, key, size, kInk, TextAnchor::MiddleCenter, {.minSize = 26});
    return text;
}

// Window 1: the picture above, one step's text below it, the button at the bottom.
void BuildStepsWindow(Transform& root, RaceTutorial& tutorial) {
    TutorialWindow steps = MakeWindow(root, "Window1", 1260);
    tutorial.screenshotAnimator = ControlsPicture(*steps.panel, {0, -60});
    const char* keys[] = {"RACE_TUTORIAL_STEP_1", "RACE_TUTORIAL_STEP_2", "RACE_TUTORIAL_STEP_3",
                          "RACE_TUTORIAL_STEP_4"};
    Ref<GameObject>* stepFields[] = {&tutorial.step1Text, &tutorial.step2Text, &tutorial.step3Text,
                                     &tutorial.step4Text};
    for (int i = 0; i < 4; ++i) {
        RectTransform& text = PageText(*steps.panel, "Step" + std::to_string(i + 1), keys[i], 50);
        text.gameObject().SetActive(false);
        *stepFields[i] = text.gameObject();
    }
    PushButton next = WaitingButton(*steps.panel, kGreen);
    tutorial.window1Canvas = *steps.window;
    tutorial.window1Animator = WindowAnimator(*steps.window);
    tutorial.button = *next.button;
    tutorial.buttonText = *next.label;
    steps.window->SetActive(false);
    Ref<RaceTutorial> tutorialRef = tutorial;
    next.button->onClick().Subscribe([tutorialRef] {
        if (tutorialRef) tutorialRef->NextStep();
    });
}

// Window 2: the last word and the start button, which cannot be pressed before its moment ends; a page like
// the others, with the picture of the controls and the same button.
void BuildReadyWindow(Transform& root, RaceTutorial& tutorial) {
    TutorialWindow ready = MakeWindow(root, "Window2", 1260);
    ControlsPicture(*ready.panel, {0, -60});
    PageText(*ready.panel, "Text", "RACE_TUTORIAL_READY", 52);
    PushButton go = WaitingButton(*ready.panel, kGreen);
    tutorial.window2Canvas = *ready.window;
    tutorial.window2Animator = WindowAnimator(*ready.window);
    tutorial.buttonWindow2 = *go.button;
    tutorial.buttonTextWindow2 = *go.label;
    ready.window->SetActive(false);
    Ref<RaceTutorial> tutorialRef = tutorial;
    go.button->onClick().Subscribe([tutorialRef] {
        if (tutorialRef) tutorialRef->CloseWindow2();
    });
}
} // namespace

RaceTutorial& Build(Transform& canvasRoot) {
    RectTransform& root = Fill("RaceTutorial", canvasRoot);
    auto& tutorial = root.gameObject().AddComponent<RaceTutorial>();
    BuildStepsWindow(root, tutorial);
    BuildReadyWindow(root, tutorial);
    return tutorial;
}

} // namespace RaceTutorialBuilder
