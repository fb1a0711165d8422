/*
 * Creates the race objects' animator controllers in code, a new one on each call. Clips are sets
 * of keys timed in seconds; an empty path means the animated object itself, and any other path
 * names a child, so those child names must match the built windows. Objects play a clip by its
 * state name, which makes these strings part of the contract with their users. WithIdle covers the
 * windows with a single clip, while the other controllers add their states themselves.
 */
#include "content/race/RaceAnimations.h"

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"

namespace RaceAnimations {

namespace {
// A controller that rests in an empty "Idle" state and plays `clip` under `state`, then rests again.
std::shared_ptr<const AnimatorController> WithIdle(const std::string& name, const std::string& state,
                                                   std::shared_ptr<AnimationClip> clip, bool returnToIdle) {
    auto controller = std::make_shared<AnimatorController>(name);
    // The Idle clip has no keys, so it changes nothing while it loops.
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    controller->AddState(state, std::move(clip));
    // Without this transition the controller has no path back to Idle when the clip ends. The
    // windows that use this helper pass false and keep the clip's last pose.
    if (returnToIdle) controller->AddTransition(state, "Idle");
    return controller;
}
} // namespace

std::shared_ptr<const AnimatorController> CargoHealth() {
    auto controller = std::make_shared<AnimatorController>("CargoHealth");
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    const Color red = Color::FromBytes(229, 83, 61);
    // The label's own ink, which the flash returns to.
    const Color ink = Color::FromBytes(58, 46, 57);
    // The strong hit swells to 1.45 and takes 0.6 s, the weak one to 1.15 in 0.35 s. Both must end
    // at scale 1 and in the ink colour, because Idle has no keys that would restore them.
    auto high = std::make_shared<AnimationClip>("CargoHealthHighHit", 0.6f);
    high->KeyScale("", 0, 1).KeyScale("", 0.12f, 1.45f, Ease::OutQuad).KeyScale("", 0.6f, 1, Ease::OutBack);
    high->KeyColor("", 0, red).KeyColor("", 0.6f, ink);
    auto low = std::make_shared<AnimationClip>("CargoHealthLowHit", 0.35f);
    low->KeyScale("", 0, 1).KeyScale("", 0.1f, 1.15f, Ease::OutQuad).KeyScale("", 0.35f, 1);
    // Halfway between red and ink, about (143, 64, 59), so a light hit flashes less strongly.
    low->KeyColor("", 0, Color::Lerp(red, ink, 0.5f)).KeyColor("", 0.35f, ink);
    controller->AddState("CargoHealthHighHit", high);
    controller->AddState("CargoHealthLowHit", low);
    controller->AddTransition("CargoHealthHighHit", "Idle");
    controller->AddTransition("CargoHealthLowHit", "Idle");
    return controller;
}

std::shared_ptr<const AnimatorController> RaceFailWindow() {
    auto clip = std::make_shared<AnimationClip>("RaceFailWindowShow", 0.5f);
    // The window is fully opaque at 0.3 s while its card goes on growing until 0.5 s.
    clip->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.3f, 1);
    clip->KeyScale("Panel", 0, 0.7f).KeyScale("Panel", 0.5f, 1, Ease::OutBack);
    return WithIdle("RaceFailWindow", "RaceFailWindowShow", clip, false);
}

std::shared_ptr<const AnimatorController> RaceCanvas() {
    auto clip = std::make_shared<AnimationClip>("RaceCanvasShow", 0.4f);
    clip->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.4f, 1);
    return WithIdle("RaceCanvas", "RaceCanvasShow", clip, false);
}

std::shared_ptr<const AnimatorController> Countdown() {
    // Each number pops in large and settles for 0.8 s; "go" stays a little longer.
    auto numbers = [](const std::string& name, bool go) {
        const char* children[] = {"Three", "Two", "One", "Go"};
        const int shown = go ? 4 : 3;
        const float step = 0.8f;
        // The start countdown lasts 4 x 0.8 + 0.4 = 3.6 s, the resume one 3 x 0.8 = 2.4 s.
        auto clip = std::make_shared<AnimationClip>(name, step * static_cast<float>(shown) + (go ? 0.4f : 0));
        for (int i = 0; i < 4; ++i) {
            float from = step * static_cast<float>(i);
            // Every child is switched off at time 0, even "Go" in the resume clip, which never
            // shows it. "Three" also goes on at time 0, so its off key must be added before its on
            // key.
            clip->KeyActive(children[i], 0, false);
            if (i >= shown) continue;
            // "Two", for example, is on from 0.8 to 1.6 s; "Go" is on from 2.4 s to the end at 3.6
            // s.
            clip->KeyActive(children[i], from, true);
            // Every number goes out again, the last one when the clip ends.
            clip->KeyActive(children[i], i == shown - 1 ? clip->length() : from + step, false);
            clip->KeyScale(children[i], from, 1.8f).KeyScale(children[i], from + 0.25f, 1, Ease::OutBack);
        }
        return clip;
    };
    auto controller = std::make_shared<AnimatorController>("Countdown");
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    controller->AddState("StartRaceCountdown", numbers("StartRaceCountdown", true));
    controller->AddState("ResumeRaceCountdown", numbers("ResumeRaceCountdown", false));
    controller->AddTransition("StartRaceCountdown", "Idle");
    controller->AddTransition("ResumeRaceCountdown", "Idle");
    return controller;
}

std::shared_ptr<const AnimatorController> TargetHouseCounter() {
    auto clip = std::make_shared<AnimationClip>("TargetHouseCounterShow", 0.45f);
    // Grows from nothing; OutBack carries it slightly past full size before it settles at 1.
    clip->KeyScale("", 0, 0).KeyScale("", 0.45f, 1, Ease::OutBack);
    return WithIdle("TargetHouseCounter", "TargetHouseCounterShow", clip, false);
}

std::shared_ptr<const AnimatorController> Pickup() {
    auto spin = std::make_shared<AnimationClip>("CoinIdle", 2.0f, true);
    // Half a turn per second. 0 and 360 degrees are the same pose, so the loop shows no jump, and
    // the key at 180 marks the halfway point of the full turn.
    spin->AddKey("", AnimationClip::Property::LocalRotation, 0, {0, 0, 0, 0});
    spin->AddKey("", AnimationClip::Property::LocalRotation, 1, {0, 180, 0, 0});
    spin->AddKey("", AnimationClip::Property::LocalRotation, 2, {0, 360, 0, 0});
    auto controller = std::make_shared<AnimatorController>("Pickup");
    controller->AddState("CoinIdle", spin);
    return controller;
}

std::shared_ptr<const AnimatorController> DropPoint() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.6f, true);
    // Starts and ends at scale 1, so the pulse repeats smoothly.
    idle->KeyScale("", 0, 1)
        .KeyScale("", 0.8f, 1.08f, Ease::InOutQuad)
        .KeyScale("", 1.6f, 1, Ease::InOutQuad);
    auto done = std::make_shared<AnimationClip>("DropPointAnimation", 0.8f);
    done->KeyScale("", 0, 1).KeyScale("", 0.25f, 1.3f, Ease::OutQuad).KeyScale("", 0.8f, 0, Ease::InQuad);
    auto controller = std::make_shared<AnimatorController>("DropPoint");
    controller->AddState("Idle", idle);
    controller->AddState("DropPointAnimation", done);
    // There is no transition from "DropPointAnimation" to Idle: Idle keys the scale to 1 and would
    // bring the shrunken ring back.
    return controller;
}

} // namespace RaceAnimations
