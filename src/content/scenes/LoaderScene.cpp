#include "content/scenes/LoaderScene.h"

#include <memory>
#include <string>

#include "content/sprites/GameSprites.h"
#include "content/ui/SortingOrders.h"
#include "content/ui/UiKit.h"
#include "office/FillBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "shell/CanvasRescale.h"
#include "shell/LoadSceneScript.h"
#include "state/TextLocalization.h"

namespace LoaderScene {

namespace {
using namespace UiKit;
// The loader scene's own colour, the same as the overlay's, so nothing flashes between the two.
const Color kBackdrop = kPage;
// How long the cover takes to come down and to lift.
constexpr float kFadeSeconds = 0.3f;

void SetBlocksRaycasts(GameObject& background, glm::vec4 value) {
    if (auto* group = background.GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(value.x > 0.5f);
}

// The overlay's states: resting hidden, the cover fading in, the cover fading out. The cover holds back
// every touch while it comes down and while the next scene loads, and lets them through to the new scene as
// it lifts: a scene paused in that moment (the game sent to the background) keeps its buttons in reach.
std::shared_ptr<const AnimatorController> OverlayAnimations() {
    auto controller = std::make_shared<AnimatorController>("LoaderScreen");
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    auto show = std::make_shared<AnimationClip>("LoaderScreenShow", kFadeSeconds);
    show->KeyGroupAlpha("Background", 0, 0).KeyGroupAlpha("Background", kFadeSeconds, 1, Ease::OutQuad);
    show->AddCustomKey("Background", "BlocksRaycasts", 0, glm::vec4(1), SetBlocksRaycasts);
    auto hide = std::make_shared<AnimationClip>("LoaderScreenHide", kFadeSeconds);
    hide->KeyGroupAlpha("Background", 0, 1).KeyGroupAlpha("Background", kFadeSeconds, 0, Ease::InQuad);
    hide->AddCustomKey("Background", "BlocksRaycasts", 0, glm::vec4(0), SetBlocksRaycasts);
    controller->AddState("LoaderScreenShow", show);
    controller->AddState("LoaderScreenHide", hide);
    return controller;
}

// The truck above the label hops while the next scene loads.
std::shared_ptr<const AnimatorController> HopAnimation() {
    auto hop = std::make_shared<AnimationClip>("LoadingHop", 0.6f, true);
    hop->KeyAnchoredPosition("", 0, {0, 0}, Ease::OutQuad)
        .KeyAnchoredPosition("", 0.3f, {0, 36}, Ease::InQuad)
        .KeyAnchoredPosition("", 0.6f, {0, 0});
    auto controller = std::make_shared<AnimatorController>("LoadingHop");
    controller->AddState("LoadingHop", hop);
    return controller;
}

} // namespace

void Register() {
    SceneManager::RegisterScene(sceneName, [](Scene&) {
        // Only a camera: the overlay covers the screen while this scene is active.
        GameObject& view = GameObject::Create("Main Camera");
        view.SetTag("MainCamera");
        view.AddComponent<Camera>().SetBackgroundColor(kBackdrop);
    });
}

LoadSceneScript& BuildOverlay() {
    GameSprites::Build();
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("LoadSceneScript");
    canvasObject.AddComponent<Canvas>().SetSortingOrder(SortingOrders::kLoadingOverlay);
    canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
    canvasObject.AddComponent<CanvasRescale>().tabletMatch = 1;
    Transform& root = canvasObject.transform();

    RectTransform& background = Box("Background", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    background.gameObject().AddComponent<CanvasGroup>();
    Picture(background, "Sprites/GradientVertical", kBackdrop);

    // The indicator: a hopping truck in a cream disc, the localized label and the bar of the load.
    // The indicator stays inside the safe area; the backdrop behind it covers the whole screen.
    RectTransform& loading = Box("Loading", background, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SafeArea::Add(loading, SafeArea::Mode::Inset);
    RectTransform& disc = Centered("Disc", loading, {0, 180}, {300, 300});
    Picture(disc, "Sprites/Circle", kCream).SetRaycastTarget(false);
    RectTransform& truckRoot = Centered("Truck", disc, {0, -10}, {180, 180});
    RectTransform& truck = Box("Icon", truckRoot, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(truck, "Icons/truck", kOrange).SetRaycastTarget(false);
    auto& hop = truck.gameObject().AddComponent<Animator>();
    hop.SetController(HopAnimation());
    hop.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    RectTransform& labelRect = Centered("Text", loading, {0, -40}, {900, 110});
    LocalizedLabel(labelRect, "LOADING", 64, kInk, TextAnchor::MiddleCenter, {.fit = false});
    FillBar& bar = RoundedBar(Centered("ProgressBar", loading, {0, -160}, {640, 56}), kOrange);
    loading.gameObject().SetActive(false);
    background.gameObject().SetActive(false);

    // The overlay shows and hides on real time, so it comes down over a paused race too.
    auto& animator = canvasObject.AddComponent<Animator>();
    animator.SetController(OverlayAnimations());
    animator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);

    auto& overlay = canvasObject.AddComponent<LoadSceneScript>();
    overlay.background = background.gameObject();
    overlay.loading = loading.gameObject();
    overlay.progressBar = bar;
    return overlay;
}

} // namespace LoaderScene
