/*
 * Puts together the race canvas: the running display, the distance counter, the countdown, and the
 * pause, results and fail windows. Small helpers create each rectangle and give it a picture, a
 * label or a sound, and Build then passes the pieces to RaceInterface and returns the few that its
 * caller works with. The children of the canvas are made from back to front, so the windows cover
 * the countdown and the counter. Sprites and sounds have to be registered before the first helper
 * asks for one.
 */
#include "content/scenes/RaceScreenBuilder.h"

#include <memory>
#include <string>
#include <utility>

#include "content/race/RaceAnimations.h"
#include "content/scenes/ResultsWindowBuilder.h"
#include "content/sounds/RaceSounds.h"
#include "content/sprites/GameSprites.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceInterface.h"
#include "race/TargetHouseDistCounter.h"
#include "shell/CanvasRescale.h"
#include "state/TextKeeper.h"

namespace RaceScreenBuilder {

namespace {
// FromBytes takes channels from 0 to 255, while the Color braces further down take 0 to 1 with the
// opacity as the fourth value.
const Color kInk = Color::FromBytes(58, 46, 57);
const Color kCream = Color::FromBytes(255, 248, 236);
const Color kOrange = Color::FromBytes(255, 122, 47);
const Color kGreen = Color::FromBytes(61, 190, 90);
const Color kRed = Color::FromBytes(229, 83, 61);

// The anchor is passed as both minimum and maximum, so the rectangle keeps its size and hangs from
// one point of the parent. For ScorePanel, anchor and pivot {0.5, 1} with position {0, -70} and
// height 140 put its top edge 70 units below the screen's top and its bottom edge at 210.
RectTransform& Rect(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    // The cast holds because CreateWith makes the object with a RectTransform as its transform.
    auto& rt = static_cast<RectTransform&>(object.transform());
    // With false the child keeps its local values instead of its place in the world, so the
    // parent's scale is not compensated for in the new child.
    rt.SetParent(&parent, false);
    rt.Place(anchor, anchor, pivot, position, size);
    return rt;
}

// For children that follow the parent's size: the rectangle is stretched to the parent's edges
// instead of being given a size of its own.
RectTransform& Fill(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    auto& rt = static_cast<RectTransform&>(object.transform());
    rt.SetParent(&parent, false);
    rt.Stretch();
    return rt;
}

// A sliced sprite keeps its corners undistorted at any size, which the panels and buttons need.
// The picture still takes touches, so callers switch that off for decoration and leave it on for
// buttons and backdrops.
Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced = false) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite(GameSprites::Get(sprite));
    image.SetColor(color);
    if (sliced) image.SetType(Image::Type::Sliced);
    return image;
}

Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment) {
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFontStyle(FontStyle::Bold);
    // Text wider than its rectangle runs over the edge on the same line instead of breaking.
    // Longer passages have to be set to Wrap by the caller, as the fail text does.
    label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    label.SetRaycastTarget(false);
    return label;
}

// Each call adds a further AudioSource to the object, so several clips can sit on one object and
// be played independently. Play on awake is turned off so that none sounds when the scene opens.
AudioSource& Sound(GameObject& object, const char* clip) {
    auto& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(Resources::LoadAsset<AudioClip>(clip));
    return source;
}

// A window over the whole screen: a dimmed backdrop and a card in the middle with a title.
GameObject& Window(Transform& root, const std::string& name, const std::string& title, Color accent) {
    // The backdrop keeps taking touches, so nothing behind an open window can be pressed. The card
    // does not take them, and a touch on it falls to the backdrop. The window is returned active,
    // and hiding it is up to the caller.
    RectTransform& window = Fill(name, root);
    window.gameObject().AddComponent<CanvasGroup>();
    Picture(window, "Sprites/White", Color{0, 0, 0, 0.45f});
    // Callers look this child up by the name "Panel" to add their own content.
    RectTransform& panel = Rect("Panel", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 620});
    Picture(panel, "Sprites/PanelShade", kCream, true).SetRaycastTarget(false);
    RectTransform& heading = Rect("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -60}, {760, 110});
    Label(heading, title, 78, accent, TextAnchor::MiddleCenter);
    return window.gameObject();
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
    // Added early because the results window is built with a reference to it. Most of its fields
    // are filled only at the end of this function.
    auto& screen = canvasObject.AddComponent<RaceInterface>();

    // The race window: the score at the top, the cargo health below it, the repair button at the side.
    RectTransform& race = Fill("CanvasRace", root);
    // The group lets the whole window be faded, or closed to touches, as one.
    race.gameObject().AddComponent<CanvasGroup>();
    auto& raceAnimator = race.gameObject().AddComponent<Animator>();
    raceAnimator.SetController(RaceAnimations::RaceCanvas());
    RectTransform& scoreBack = Rect("ScorePanel", race, {0.5f, 1}, {0.5f, 1}, {0, -70}, {600, 140});
    Picture(scoreBack, "Sprites/Panel", Color{1, 1, 1, 0.85f}, true).SetRaycastTarget(false);
    RectTransform& score = Rect("TotalScore", scoreBack, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 120});
    Text& scoreText = Label(score, "0", 84, kInk, TextAnchor::MiddleCenter);

    // Starts 230 units below the top, 20 below the lower edge of the score panel at 210.
    RectTransform& cargo = Rect("CargoHealth", race, {0, 1}, {0, 1}, {40, -230}, {300, 110});
    Picture(cargo, "Sprites/Panel", Color{1, 1, 1, 0.85f}, true).SetRaycastTarget(false);
    RectTransform& cargoIcon = Rect("Icon", cargo, {0, 0.5f}, {0, 0.5f}, {20, 0}, {80, 80});
    Picture(cargoIcon, "Icons/box", kOrange).SetRaycastTarget(false);
    RectTransform& health = Rect("Value", cargo, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {180, 100});
    Text& healthText = Label(health, "100%", 64, kInk, TextAnchor::MiddleRight);
    auto& healthAnimator = health.gameObject().AddComponent<Animator>();
    healthAnimator.SetController(RaceAnimations::CargoHealth());

    RectTransform& repair = Rect("RepairButton", race, {1, 0.5f}, {1, 0.5f}, {-40, 120}, {190, 190});
    Picture(repair, "Sprites/Button", kOrange, true);
    // No press handler is attached here. The object is returned to the caller and also given to
    // RaceInterface.
    repair.gameObject().AddComponent<Button>();
    RectTransform& repairIcon = Rect("Icon", repair, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {110, 110});
    Picture(repairIcon, "Icons/wrench", Color::white).SetRaycastTarget(false);
    // Hidden at the start and reached later through screen.repairButton.
    repair.gameObject().SetActive(false);

    // The brake button along the bottom, hanging from its top edge; fingers elsewhere steer.
    RectTransform& brake = Rect("BrakeButton", race, {0.5f, 0}, {0.5f, 1}, {0, 230}, {360, 190});
    // Almost invisible at 0.08 opacity, yet it still takes touches. It gets no Button component,
    // so the caller has to read the touches from the returned object.
    Picture(brake, "Sprites/Button", Color{1, 1, 1, 0.08f}, true);
    RectTransform& brakeIcon = Rect("Icon", brake, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    Picture(brakeIcon, "Icons/arrowup", Color{1, 1, 1, 0.4f}).SetRaycastTarget(false);
    brakeIcon.SetLocalEulerAngles({0, 0, 180}); // pointing down

    // The distance counter lives beside the race window, so pausing never cuts its finishing sequence short.
    RectTransform& counterRoot =
        Rect("TargetHouseCounter", root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {420, 150});
    counterRoot.gameObject().AddComponent<Animator>().SetController(RaceAnimations::TargetHouseCounter());
    // The animator and the counter script sit on the root and the visible parts in this group, so
    // the display can be changed as a whole without touching the object that runs the script.
    RectTransform& group = Fill("Group", counterRoot);
    Picture(group, "Sprites/Panel", Color{1, 1, 1, 0.9f}, true).SetRaycastTarget(false);
    RectTransform& houseIcon = Rect("House", group, {0, 0.5f}, {0, 0.5f}, {24, 0}, {90, 90});
    Picture(houseIcon, "Icons/home", kOrange).SetRaycastTarget(false);
    // Made before the distance, so it is drawn behind it, and shifted 4 units right and 4 down to
    // look like a shadow. Both texts must carry the same digits for that to work.
    RectTransform& shadow = Rect("Shadow", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {54, -4}, {280, 110});
    Text& shadowText = Label(shadow, "", 72, Color{0, 0, 0, 0.25f}, TextAnchor::MiddleCenter);
    // The panel is 420 wide, so a centre offset of 50 puts the 280-unit text from 120 to 400,
    // clear of the house icon, which ends at 114.
    RectTransform& distance = Rect("Distance", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {280, 110});
    Text& distanceText = Label(distance, "", 72, kInk, TextAnchor::MiddleCenter);
    // Both faces are centred where the digits are, so they are meant to replace the number rather
    // than stand beside it.
    RectTransform& faceOk = Rect("FaceOk", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {110, 110});
    Picture(faceOk, "Icons/check", kGreen).SetRaycastTarget(false);
    RectTransform& faceFail = Rect("FaceFail", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {110, 110});
    Picture(faceFail, "Icons/close", kRed).SetRaycastTarget(false);
    auto& counter = counterRoot.gameObject().AddComponent<TargetHouseDistCounter>();
    counter.globalGroup = group;
    counter.backgroundText = shadowText;
    counter.counterText = distanceText;
    counter.faceOk = faceOk.gameObject();
    counter.faceFail = faceFail.gameObject();
    // Three separate sources on one object, so starting one clip need not replace another that is
    // still playing.
    counter.audioAlarm = Sound(counterRoot.gameObject(), RaceSounds::kCounterAlarm);
    counter.audioCompleted = Sound(counterRoot.gameObject(), RaceSounds::kDelivered);
    counter.audioFailed = Sound(counterRoot.gameObject(), RaceSounds::kMissed);

    // The countdown over the middle of the screen; each of its numbers is shown by its animation.
    RectTransform& countdown = Rect("Countdown", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {600, 300});
    auto& countdownAnimator = countdown.gameObject().AddComponent<Animator>();
    countdownAnimator.SetController(RaceAnimations::Countdown());
    // Unscaled time keeps the countdown moving even when the game's time scale is 0.
    countdownAnimator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    // The first value names the object and stays the same in every language. The second is the
    // text shown, and only the last one needs a translation.
    const std::pair<const char*, std::string> numbers[] = {
        {"Three", "3"}, {"Two", "2"}, {"One", "1"}, {"Go", TextKeeper::GetLocalizationValue("GO")}};
    for (const auto& [name, text] : numbers) {
        RectTransform& number = Rect(name, countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300});
        Label(number, text, 220, kOrange, TextAnchor::MiddleCenter);
        // All four lie on the same spot, so they start hidden to keep them from showing on top of
        // each other.
        number.gameObject().SetActive(false);
    }

    GameObject& pause = Window(root, "CanvasPause", TextKeeper::GetLocalizationValue("PAUSE"), kInk);
    // Switched off after it is complete. RaceInterface keeps the object and can show it later.
    pause.SetActive(false);
    // Receives `screen` itself, since the assignments at the end cover only the parts made in this
    // function.
    ResultsWindowBuilder::Build(root, screen);
    GameObject& fail = Window(root, "CanvasRaceFail", TextKeeper::GetLocalizationValue("RACE_FAILED"), kRed);
    RectTransform& failText =
        Rect("Text", *fail.transform().Find("Panel"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {740, 260});
    Label(failText, TextKeeper::GetLocalizationValue("RACE_FAILED_TEXT"), 44, kInk, TextAnchor::MiddleCenter)
        .SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    auto& failAnimator = fail.AddComponent<Animator>();
    failAnimator.SetController(RaceAnimations::RaceFailWindow());
    // Comes after the text and the animator are in place, so the window is complete the first time
    // it is shown.
    fail.SetActive(false);

    // Wired in one place once every part exists. A new field of RaceInterface that belongs to this
    // screen should be set here, before the caller receives the parts.
    screen.totalDriftScoreText = scoreText;
    screen.cargoHealthRace = healthText;
    screen.canvasRace = race.gameObject();
    screen.canvasPause = pause;
    screen.repairButton = repair.gameObject();
    screen.canvasRaceFail = fail;
    screen.raceFailAnimator = failAnimator;
    screen.cargoHealthAnimator = healthAnimator;
    screen.raceCanvasAnimator = raceAnimator;
    screen.countdownAnimator = countdownAnimator;
    // The pointers refer to objects that live in the scene, so the caller does not own them. The
    // order must match the members of Parts, because the values are matched by position and the
    // last two have the same type: swapping repair and brake would still compile.
    return {&screen, &counter, &repair.gameObject(), &brake.gameObject()};
}

} // namespace RaceScreenBuilder
