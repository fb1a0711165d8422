/*
 * Builds the controllers for the race screen's windows and for the tutorial picture. The pause and
 * message windows share one card clip, and the two steering lessons share one clip builder that is
 * mirrored by the sign of its side. The tutorial clips first key a common resting picture at time
 * 0 and then add their own movement on top. Child names such as "Panel", "Car" and "Finger" are
 * paths that the built windows must match.
 */
#include "content/race/RaceScreenAnimations.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"

namespace RaceScreenAnimations {

namespace {
// The card pops in over a darkening backdrop.
std::shared_ptr<AnimationClip> CardShow(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    // The fade always takes 0.18 s, whatever the length; only the card's scaling stretches with
    // it. Keep the length above 0.18 so the card settles last.
    clip->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.18f, 1);
    clip->KeyScale("Panel", 0, 0.75f).KeyScale("Panel", length, 1, Ease::OutBack);
    return clip;
}

// Idle rests; every tutorial state writes every part of the picture, so the states can follow each other in
// any order.
struct PictureKeys {
    // The defaults are the "Idle" picture: both halves clear, the brake button faint and no
    // finger.
    float leftAlpha = 0, rightAlpha = 0;
    Color brake = Color{1, 1, 1, 0.35f};
    bool finger = false;
    float fingerX = 0, fingerY = 0;
};

// Keys at time 0 wipe what an interrupted state left behind: a left turn cut off at 1 s leaves
// "LeftHalf" at 0.4, and the next clip sets it to 0. The car is not covered, so each clip must key
// its position and rotation itself.
void KeyRest(AnimationClip& clip, float t, const PictureKeys& keys) {
    clip.KeyAlpha("LeftHalf", t, keys.leftAlpha).KeyAlpha("RightHalf", t, keys.rightAlpha);
    clip.KeyColor("Brake", t, keys.brake);
    clip.KeyActive("Finger", t, keys.finger);
    clip.KeyAnchoredPosition("Finger", t, {keys.fingerX, keys.fingerY});
}

// Side is -1 for left and 1 for right; it picks the finger's place and the lit half, and its sign
// mirrors the car's movement.
std::shared_ptr<AnimationClip> Steer(const std::string& name, float side) {
    const float length = 1.8f;
    auto clip = std::make_shared<AnimationClip>(name, length, true);
    PictureKeys keys;
    keys.finger = true;
    keys.fingerX = side < 0 ? TutorialFinger::kLeftX : TutorialFinger::kRightX;
    keys.fingerY = TutorialFinger::kSteerY;
    KeyRest(*clip, 0, keys);
    // The finger lands, holds the half of the screen, and lifts.
    const char* half = side < 0 ? "LeftHalf" : "RightHalf";
    clip->KeyAlpha(half, 0, 0).KeyAlpha(half, 0.2f, 0.4f).KeyAlpha(half, 1.3f, 0.4f).KeyAlpha(half, 1.6f, 0);
    clip->KeyScale("Finger", 0, 1.4f).KeyScale("Finger", 0.2f, 1, Ease::OutQuad);
    clip->KeyScale("Finger", 1.3f, 1).KeyScale("Finger", 1.6f, 1.4f, Ease::InQuad);
    clip->KeyAlpha("Finger", 0, 0).KeyAlpha("Finger", 0.15f, 0.9f).KeyAlpha("Finger", 1.45f, 0.9f);
    // The finger is gone by 1.65 s and the clip runs to 1.8 s, so the loop restarts while it is
    // invisible and its jump back to the start is not seen.
    clip->KeyAlpha("Finger", 1.65f, 0);
    // The car turns toward the held side while the finger is down and straightens when it lifts.
    clip->KeyRotation("Car", 0, 0).KeyRotation("Car", 0.6f, -side * 22, Ease::OutQuad);
    clip->KeyRotation("Car", 1.3f, -side * 22).KeyRotation("Car", length, 0, Ease::InOutQuad);
    clip->KeyAnchoredPosition("Car", 0, {0, -60})
        .KeyAnchoredPosition("Car", 1.3f, {side * 60, -40}, Ease::InOutQuad);
    clip->KeyAnchoredPosition("Car", length, {0, -60}, Ease::InOutQuad);
    return clip;
}
} // namespace

std::shared_ptr<const AnimatorController> RaceCanvas() {
    auto show = std::make_shared<AnimationClip>("RaceCanvasShow", 0.4f);
    show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.4f, 1);
    // This only turns the touches on. Whoever builds the window has to start its group
    // non-interactable; without a group the event does nothing.
    show->AddEvent(0, [](GameObject& window) {
        if (auto* group = window.GetComponent<CanvasGroup>()) group->SetInteractable(true);
    });
    auto controller = std::make_shared<AnimatorController>("RaceCanvas");
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    controller->AddState("RaceCanvasShow", show);
    return controller;
}

std::shared_ptr<const AnimatorController> PauseWindow() {
    auto controller = std::make_shared<AnimatorController>("PauseWindow");
    controller->AddState("PauseWindowShow", CardShow("PauseWindowShow", 0.3f));
    return controller;
}

std::shared_ptr<const AnimatorController> SimpleMessage() {
    auto controller = std::make_shared<AnimatorController>("SimpleMessage");
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    // No transition leads back to "Idle", so the message does not go away by itself when its clip
    // ends.
    controller->AddState("ShowSimpleMessage", CardShow("ShowSimpleMessage", 0.35f));
    return controller;
}

std::shared_ptr<const AnimatorController> TutorialPicture() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    KeyRest(*idle, 0, PictureKeys{});
    idle->KeyRotation("Car", 0, 0).KeyAnchoredPosition("Car", 0, {0, -60});

    const float length = 1.8f;
    auto brake = std::make_shared<AnimationClip>("RaceTutorialBrake", length, true);
    PictureKeys keys;
    keys.finger = true;
    keys.fingerX = 0;
    keys.fingerY = TutorialFinger::kBrakeY;
    KeyRest(*brake, 0, keys);
    const Color pressed = Color::FromBytes(255, 90, 90, 230);
    // The times match those in Steer: the button lights up as the finger lands at 0.2 s, holds
    // until 1.3 s and is back to its resting colour at 1.6 s when the finger has lifted.
    brake->KeyColor("Brake", 0, keys.brake).KeyColor("Brake", 0.2f, pressed).KeyColor("Brake", 1.3f, pressed);
    brake->KeyColor("Brake", 1.6f, keys.brake);
    brake->KeyScale("Finger", 0, 1.4f).KeyScale("Finger", 0.2f, 1, Ease::OutQuad);
    brake->KeyScale("Finger", 1.3f, 1).KeyScale("Finger", 1.6f, 1.4f, Ease::InQuad);
    brake->KeyAlpha("Finger", 0, 0).KeyAlpha("Finger", 0.15f, 0.9f).KeyAlpha("Finger", 1.45f, 0.9f);
    brake->KeyAlpha("Finger", 1.65f, 0);
    // The car eases back down the screen as it slows, and drives up again when the brake is let go.
    brake->KeyRotation("Car", 0, 0);
    brake->KeyAnchoredPosition("Car", 0, {0, -60}).KeyAnchoredPosition("Car", 1.3f, {0, -110}, Ease::OutQuad);
    brake->KeyAnchoredPosition("Car", length, {0, -60}, Ease::InOutQuad);

    auto controller = std::make_shared<AnimatorController>("TutorialPicture");
    controller->AddState("Idle", idle);
    controller->AddState("RaceTutorialLeftTurn", Steer("RaceTutorialLeftTurn", -1));
    controller->AddState("RaceTutorialRightTurn", Steer("RaceTutorialRightTurn", 1));
    controller->AddState("RaceTutorialBrake", brake);
    return controller;
}

} // namespace RaceScreenAnimations
