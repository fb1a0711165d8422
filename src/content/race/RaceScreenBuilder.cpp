#include "content/race/RaceScreenBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/race/DriftPanelBuilder.h"
#include "content/race/MessageBoxBuilder.h"
#include "content/race/RaceAnimations.h"
#include "content/race/RaceScreenAnimations.h"
#include "content/race/RaceTutorialBuilder.h"
#include "content/race/ResultsWindowBuilder.h"
#include "content/sounds/RaceSounds.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "office/FillBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceInterface.h"
#include "race/TargetHouseDistCounter.h"
#include "shell/AdButton.h"
#include "shell/AdManager.h"
#include "shell/CanvasRescale.h"

namespace RaceScreenBuilder {

using namespace UiKit;

namespace {
const Color kGlass = Color{1, 1, 1, 0.88f};

// A rounded white panel of the top bar with a small caption (a localization key) above its value.
Text& TopPanel(RectTransform& panel, const std::string& captionKey, float captionLeft) {
    Picture(panel, "Sprites/Panel", kGlass, true).SetRaycastTarget(false);
    const glm::vec2 size = panel.size();
    RectTransform& captionRect =
        Box("Caption", panel, {0, 1}, {0, 1}, {captionLeft, -12}, {size.x - captionLeft - 20, 40});
    return LocalizedLabel(captionRect, captionKey, 30, Color{kInk.r, kInk.g, kInk.b, 0.6f},
                          TextAnchor::MiddleCenter, {.minSize = 18});
}

// The run's progress: a bar whose fill slides in from the left behind a mask, with the finish flag at its
// end. Returns the fill's bar component.
FillBar& ProgressBar(RectTransform& parent) {
    const glm::vec2 size{940, 44};
    RectTransform& frame = Box("RaceProgress", parent, {0.5f, 1}, {0.5f, 1}, {-30, -212}, size);
    FillBar& bar = Bar(frame, kOrange, Color{1, 1, 1, 0.9f}, 7);
    // At the bar's minimum the fill sits a whole width to the left, out of sight.
    bar.transform().SetLocalPosition({-(size.x - 14), 0, 0});
    RectTransform& flag = Box("Finish", parent, {0.5f, 1}, {0.5f, 1}, {size.x / 2 + 8, -200}, {68, 68});
    Decoration(flag, "Icons/flag", kInk);
    return bar;
}
// The way back to the office from an unfinished run (which warns once).
std::function<void()> ToOffice(RaceInterface& screen) {
    Ref<RaceInterface> ref = screen;
    return [ref] {
        if (ref) ref->ReturnToOffice(false);
    };
}

// The race window. It waits unseen behind the start countdown and fades in when the car is free.
RectTransform& BuildRaceWindow(Transform& root, RaceInterface& screen) {
    RectTransform& race = Fill("CanvasRace", root);
    auto& raceGroup = race.gameObject().AddComponent<CanvasGroup>();
    raceGroup.SetAlpha(0);
    raceGroup.SetInteractable(false);
    auto& raceAnimator = race.gameObject().AddComponent<Animator>();
    raceAnimator.SetController(RaceScreenAnimations::RaceCanvas());
    // Resuming fades it in on real time, as the race starts moving again in the same frame.
    raceAnimator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    screen.canvasRace = race.gameObject();
    screen.raceCanvasAnimator = raceAnimator;
    return race;
}

RectTransform& BuildTopBar(RectTransform& race, RaceInterface& screen) {
    // The top bar: pause on the left, the score in the middle, the cargo health on the right.
    RectTransform& pause = Box("PauseButton", race, {0, 1}, {0, 1}, {30, -40}, {150, 150});
    Image& pauseBack = Picture(pause, "Sprites/Button", kOrange, true);
    auto& pauseButton = pause.gameObject().AddComponent<Button>();
    pauseButton.SetTargetGraphic(&pauseBack);
    RectTransform& pauseIcon = Box("Icon", pause, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 5}, {78, 78});
    Picture(pauseIcon, "Icons/pause", Color::white).SetRaycastTarget(false);
    pauseButton.onClick().Subscribe(Call(screen, &RaceInterface::OnPause));

    RectTransform& scoreBack = Box("ScorePanel", race, {0.5f, 1}, {0.5f, 1}, {-25, -40}, {440, 150});
    TopPanel(scoreBack, "RACE_SCORE", 20);
    RectTransform& score = Box("TotalScore", scoreBack, {0.5f, 0}, {0.5f, 0}, {0, 10}, {410, 96});
    Text& scoreText = Label(score, "0", 76, kInk, TextAnchor::MiddleCenter, {.wrap = false, .fit = false});

    RectTransform& cargo = Box("CargoHealth", race, {1, 1}, {1, 1}, {-30, -40}, {300, 150});
    TopPanel(cargo, "RACE_CARGO", 20);
    RectTransform& cargoIcon = Box("Icon", cargo, {0, 0}, {0, 0}, {22, 20}, {72, 72});
    Picture(cargoIcon, "Icons/box", kOrange).SetRaycastTarget(false);
    RectTransform& health = Box("Value", cargo, {1, 0}, {1, 0}, {-22, 10}, {190, 96});
    Text& healthText =
        Label(health, "100%", 64, kInk, TextAnchor::MiddleRight, {.wrap = false, .fit = false});
    auto& healthAnimator = health.gameObject().AddComponent<Animator>();
    healthAnimator.SetController(RaceAnimations::CargoHealth());

    screen.totalDriftScoreText = scoreText;
    screen.cargoHealthRace = healthText;
    screen.cargoHealthAnimator = healthAnimator;
    return scoreBack;
}

// The repair button at the right (shown when the car is stuck) and the brake button along the bottom.
void BuildDriveButtons(RectTransform& race, RaceInterface& screen, Parts& parts) {
    RectTransform& repair = Box("RepairButton", race, {1, 0.5f}, {1, 0.5f}, {-40, 120}, {190, 190});
    Picture(repair, "Sprites/Button", kOrange, true);
    repair.gameObject().AddComponent<Button>();
    RectTransform& repairIcon = Box("Icon", repair, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {110, 110});
    Picture(repairIcon, "Icons/wrench", Color::white).SetRaycastTarget(false);
    repair.gameObject().SetActive(false);

    // The brake button along the bottom, hanging from its top edge; fingers elsewhere steer.
    RectTransform& brake = Box("BrakeButton", race, {0.5f, 0}, {0.5f, 1}, {0, 230}, {360, 190});
    Picture(brake, "Sprites/Button", kBrakeBack, true);
    RectTransform& brakeIcon = Box("Icon", brake, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    Picture(brakeIcon, "Icons/arrowup", kBrakeArrow).SetRaycastTarget(false);
    brakeIcon.SetLocalEulerAngles({0, 0, 180}); // pointing down

    screen.repairButton = repair.gameObject();
    parts.repairButton = &repair.gameObject();
    parts.brakeButton = &brake.gameObject();
}

void BuildDistanceCounter(Transform& root, Parts& parts) {
    // Placed from the top of the safe area, as the top bar above it is.
    RectTransform& area = Fill("TargetHouseArea", root);
    RectTransform& counterRoot = Box("TargetHouseCounter", area, {0.5f, 1}, {0.5f, 1}, {0, -290}, {420, 150});
    counterRoot.gameObject().AddComponent<Animator>().SetController(RaceAnimations::TargetHouseCounter());
    RectTransform& group = Fill("Group", counterRoot);
    Picture(group, "Sprites/Panel", Color{1, 1, 1, 0.9f}, true).SetRaycastTarget(false);
    RectTransform& houseIcon = Box("House", group, {0, 0.5f}, {0, 0.5f}, {24, 0}, {90, 90});
    Picture(houseIcon, "Icons/home", kOrange).SetRaycastTarget(false);
    RectTransform& shadow = Box("Shadow", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {54, -4}, {280, 110});
    Text& shadowText =
        Label(shadow, "", 72, Color{0, 0, 0, 0.25f}, TextAnchor::MiddleCenter, {.wrap = false, .fit = false});
    RectTransform& distance = Box("Distance", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {280, 110});
    Text& distanceText =
        Label(distance, "", 72, kInk, TextAnchor::MiddleCenter, {.wrap = false, .fit = false});
    RectTransform& faceOk = Box("FaceOk", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {110, 110});
    Picture(faceOk, "Icons/check", kGreen).SetRaycastTarget(false);
    RectTransform& faceFail = Box("FaceFail", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {110, 110});
    Picture(faceFail, "Icons/close", kRed).SetRaycastTarget(false);
    auto& counter = counterRoot.gameObject().AddComponent<TargetHouseDistCounter>();
    counter.globalGroup = group;
    counter.backgroundText = shadowText;
    counter.counterText = distanceText;
    counter.faceOk = faceOk.gameObject();
    counter.faceFail = faceFail.gameObject();
    counter.audioAlarm = Sound(counterRoot.gameObject(), RaceSounds::kCounterAlarm);
    counter.audioCompleted = Sound(counterRoot.gameObject(), RaceSounds::kDelivered);
    counter.audioFailed = Sound(counterRoot.gameObject(), RaceSounds::kMissed);

    parts.counter = &counter;
}

void BuildCountdown(Transform& root, RaceInterface& screen) {
    // The countdown over the middle of the screen; each of its numbers is shown by its animation.
    RectTransform& countdown = Box("Countdown", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 300});
    auto& countdownAnimator = countdown.gameObject().AddComponent<Animator>();
    countdownAnimator.SetController(RaceAnimations::Countdown());
    countdownAnimator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    const std::pair<const char*, const char*> numbers[] = {
        {"Three", "3"}, {"Two", "2"}, {"One", "1"}, {"Go", nullptr}};
    for (const auto& [name, digit] : numbers) {
        // A dark drop shadow and a cream rim keep each number readable over the sand, the snow and the
        // road alike; "go" is localized.
        RectTransform& number = Box(name, countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 300});
        struct Layer {
            const char* name;
            glm::vec2 offset;
            Color color;
        };
        const Color shadow{kInk.r, kInk.g, kInk.b, 0.5f};
        const Layer layers[] = {{"Shadow", {8, -12}, shadow}, {"Rim0", {-5, 5}, kCream},
                                {"Rim1", {5, 5}, kCream},     {"Rim2", {-5, -5}, kCream},
                                {"Rim3", {5, -5}, kCream},    {"Face", {0, 0}, kOrange}};
        for (const Layer& layer : layers) {
            RectTransform& face =
                Box(layer.name, number, {0.5f, 0.5f}, {0.5f, 0.5f}, layer.offset, {900, 300});
            if (digit)
                Label(face, digit, 220, layer.color, TextAnchor::MiddleCenter, {.minSize = 90});
            else
                LocalizedLabel(face, "GO", 220, layer.color, TextAnchor::MiddleCenter, {.minSize = 90});
        }
        number.gameObject().SetActive(false);
    }

    screen.countdownAnimator = countdownAnimator;
}

// The pause window: resume, restart, and back to the office. It opens over a stopped race, so its
// animation runs on real time.
void BuildPauseWindow(Transform& root, RaceInterface& screen) {
    GameObject& pauseWindow = Window(root, "CanvasPause", "PAUSE", kInk, {860, 820}, 40);
    Transform& pausePanel = *pauseWindow.transform().Find("Panel");
    SinkingButton("Resume", pausePanel, {0.5f, 1}, {0, -270}, {640, 150}, kGreen, "RESUME", "play")
        .button->onClick()
        .Subscribe(Call(screen, &RaceInterface::OnResume));
    SinkingButton("Restart", pausePanel, {0.5f, 1}, {0, -450}, {640, 150}, kOrange, "RESTART", "refresh")
        .button->onClick()
        .Subscribe(Call(screen, &RaceInterface::OnRestart));
    SinkingButton("Office", pausePanel, {0.5f, 1}, {0, -630}, {640, 150}, kDeepBlue, "TO_OFFICE", "home")
        .button->onClick()
        .Subscribe(ToOffice(screen));
    auto& pauseAnimator = pauseWindow.AddComponent<Animator>();
    pauseAnimator.SetController(RaceScreenAnimations::PauseWindow());
    pauseAnimator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    pauseWindow.SetActive(false);
    screen.canvasPause = pauseWindow;
}

// The fail window: what happened, then restart or back to the office.
void BuildFailWindow(Transform& root, RaceInterface& screen) {
    GameObject& fail = Window(root, "CanvasRaceFail", "RACE_FAILED", kRed, {860, 860}, 40);
    Transform& failPanel = *fail.transform().Find("Panel");
    RectTransform& failText = Box("Text", failPanel, {0.5f, 1}, {0.5f, 1}, {0, -185}, {740, 250});
    LocalizedLabel(failText, "RACE_FAILED_TEXT", 46, kInk, TextAnchor::MiddleCenter, {.minSize = 26});
    SinkingButton("Restart", failPanel, {0.5f, 1}, {0, -510}, {640, 150}, kOrange, "RESTART", "refresh")
        .button->onClick()
        .Subscribe(Call(screen, &RaceInterface::OnRestart));
    SinkingButton("Office", failPanel, {0.5f, 1}, {0, -690}, {640, 150}, kDeepBlue, "TO_OFFICE", "home")
        .button->onClick()
        .Subscribe(ToOffice(screen));
    auto& failAnimator = fail.AddComponent<Animator>();
    failAnimator.SetController(RaceAnimations::RaceFailWindow());
    fail.SetActive(false);
    screen.canvasRaceFail = fail;
    screen.raceFailAnimator = failAnimator;
}

// The race's ads: the results window's bonus offer asks for a video; a layer waits while it loads.
void BuildAds(Transform& root, RaceInterface& screen, Button& bonusOffer) {
    bonusOffer.gameObject().AddComponent<AdButton>().type = AdManager::RaceBonus;
    GameObject& adWait = WaitLayer(root, "AdWait", "AD_LOADING");
    auto& ads = root.gameObject().AddComponent<AdManager>();
    ads.raceInterface = &screen;
    ads.canvas = &adWait;
}
} // namespace

Parts Build() {
    GameSprites::Build();
    RaceSounds::Register();
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("RaceInterface");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0);
    // Wide screens fit the height, so the portrait layout stays whole on a tablet.
    canvasObject.AddComponent<CanvasRescale>().tabletMatch = 1;
    Transform& root = canvasObject.transform();
    auto& screen = canvasObject.AddComponent<RaceInterface>();

    Parts parts;
    parts.raceInterface = &screen;
    RectTransform& race = BuildRaceWindow(root, screen);
    RectTransform& scorePanel = BuildTopBar(race, screen);
    parts.progressBar = &ProgressBar(race);
    DriftPanelBuilder::Build(race, scorePanel);
    BuildDriveButtons(race, screen, parts);
    // The distance counter lives beside the race window, so pausing never cuts its finishing sequence short.
    BuildDistanceCounter(root, parts);
    BuildCountdown(root, screen);
    BuildPauseWindow(root, screen);
    ResultsWindowBuilder::Parts results = ResultsWindowBuilder::Build(root, screen);
    results.rateButton->onClick().Subscribe(Call(screen, &RaceInterface::RateTheApp));
    BuildFailWindow(root, screen);
    parts.tutorial = &RaceTutorialBuilder::Build(root);
    BuildAds(root, screen, *results.adButton);
    // Last, so that a message covers every window.
    MessageBoxBuilder::Build(root);
    // Every window is laid out inside the safe area; the windows' shades reach out to the edges.
    KeepInSafeArea(root);
    return parts;
}

} // namespace RaceScreenBuilder
