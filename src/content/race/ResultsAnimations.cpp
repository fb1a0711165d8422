#include "content/race/ResultsAnimations.h"

#include <string>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"

namespace ResultsAnimations {

namespace {
// Makes a new controller on each call, so states added for one object don't turn up on another.
// The idle clip has no keys and therefore moves nothing while it loops.
std::shared_ptr<AnimatorController> WithIdle(const std::string& name) {
    auto controller = std::make_shared<AnimatorController>(name);
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    return controller;
}

// Where the delivery scene's pieces stand: the car on the left, its target on the right, the others out of
// the scene's masked area.
constexpr float kCarX = -250, kTargetX = 230, kOutLeft = -900, kOutRight = 900;
// Where the house and the trash box settle once the car has gone, a little smaller, low enough to leave the
// sky above them to the offers that come in at the end.
constexpr float kSummaryX = 200, kSummaryY = -60, kSummaryScale = 0.75f;
} // namespace

std::shared_ptr<const AnimatorController> RaceCompleteWindow() {
    auto controller = WithIdle("RaceCompleteWindow");
    auto show = std::make_shared<AnimationClip>("RaceCompleteWindowShow", 0.6f);
    // The fade is over at 0.3 s, while the panel goes on growing from 0.8 to full size until 0.6
    // s.
    show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.3f, 1);
    show->KeyScale("Panel", 0, 0.8f).KeyScale("Panel", 0.6f, 1, Ease::OutBack);
    // Both totals swell and settle together.
    auto pulse = std::make_shared<AnimationClip>("TotalValuePulse", 0.6f);
    // Both paths get the same key times in one clip, which is what keeps the totals in step: up to
    // 1.35 at 0.2 s, back to 1 at 0.6 s.
    for (const char* total : {"Panel/Table/ExpTotal", "Panel/Table/CoinTotal"})
        pulse->KeyScale(total, 0, 1)
            .KeyScale(total, 0.2f, 1.35f, Ease::OutQuad)
            .KeyScale(total, 0.6f, 1, Ease::OutBack);
    // The buttons are out of sight at the first frame, so freezing the state there keeps them away.
    auto buttons = std::make_shared<AnimationClip>("RaceCompleteButtonsShow", 0.5f);
    buttons->KeyActive("Panel/Buttons", 0, false).KeyActive("Panel/Buttons", 0.02f, true);
    buttons->KeyGroupAlpha("Panel/Buttons", 0, 0).KeyGroupAlpha("Panel/Buttons", 0.25f, 1);
    // Only the shared parent is switched on above. The clip leaves each button's own active flag
    // alone, so a button that was turned off for this result stays off while its scale is
    // animated.
    for (const char* part : {"Panel/Buttons/AdOffer", "Panel/Buttons/RateTheApp", "Panel/Buttons/Restart",
                             "Panel/Buttons/Office"})
        buttons->KeyScale(part, 0, 0.6f).KeyScale(part, 0.5f, 1, Ease::OutBack);
    controller->AddState("RaceCompleteWindowShow", show);
    controller->AddState("TotalValuePulse", pulse);
    controller->AddState("RaceCompleteButtonsShow", buttons);
    return controller;
}

std::shared_ptr<const AnimatorController> LvlUpArrow() {
    auto controller = WithIdle("LvlUpArrow");
    auto clip = std::make_shared<AnimationClip>("LvlUpArrow", 0.8f);
    // The swell passes its final size, 1.4 at 0.3 s, before settling at 1. Meanwhile the icon
    // climbs from 30 below its place to 8 above it at 0.5 s, and both come to rest together at 0.8
    // s.
    clip->KeyScale("", 0, 0).KeyScale("", 0.3f, 1.4f, Ease::OutQuad).KeyScale("", 0.8f, 1, Ease::OutBack);
    clip->KeyAnchoredPosition("Icon", 0, {0, -30}).KeyAnchoredPosition("Icon", 0.5f, {0, 8}, Ease::OutQuad);
    clip->KeyAnchoredPosition("Icon", 0.8f, {0, 0});
    controller->AddState("LvlUpArrow", clip);
    return controller;
}

std::shared_ptr<const AnimatorController> BonusNotice() {
    auto controller = WithIdle("BonusNotice");
    auto show = std::make_shared<AnimationClip>("BonusNoticeShow", 0.4f);
    show->KeyScale("", 0, 0).KeyScale("", 0.4f, 1, Ease::OutBack);
    auto hide = std::make_shared<AnimationClip>("BonusNoticeHide", 0.3f);
    // Starts at scale 1, where the show clip ends, so hiding a fully shown notice doesn't jump. It
    // ends at scale 0 and leaves the notice's active flag untouched.
    hide->KeyScale("", 0, 1).KeyScale("", 0.3f, 0, Ease::InBack);
    controller->AddState("BonusNoticeShow", show);
    controller->AddState("BonusNoticeHide", hide);
    return controller;
}

std::shared_ptr<const AnimatorController> DeliveryGroup() {
    auto controller = WithIdle("DeliveryGroup");
    // The house slides in from the right while the car drives in from the left.
    auto house = std::make_shared<AnimationClip>("RaceCompleteTofuShowHouse", 0.7f);
    house->KeyAnchoredPosition("House", 0, {kOutRight, kGroundY})
        .KeyAnchoredPosition("House", 0.7f, {kTargetX, kGroundY}, Ease::OutBack);
    house->KeyAnchoredPosition("Car", 0, {kOutLeft, kGroundY})
        .KeyAnchoredPosition("Car", 0.6f, {kCarX, kGroundY}, Ease::OutQuad);
    house->KeyAnchoredPosition("Trash", 0, {kOutRight, kGroundY});
    // The house leaves upwards and the trash box takes its place.
    auto trash = std::make_shared<AnimationClip>("RaceCompleteTofuShowTrashbox", 0.7f);
    trash->KeyAnchoredPosition("House", 0, {kTargetX, kGroundY})
        .KeyAnchoredPosition("House", 0.4f, {kTargetX, kGroundY + 420}, Ease::InBack);
    trash->KeyAnchoredPosition("Trash", 0, {kOutRight, kGroundY})
        .KeyAnchoredPosition("Trash", 0.3f, {kOutRight, kGroundY})
        .KeyAnchoredPosition("Trash", 0.7f, {kTargetX, kGroundY}, Ease::OutBack);
    // The car drives off to the right; the house comes back down beside the trash box, and the two stay as
    // the run's picture, each with the boxes it received.
    auto exit = std::make_shared<AnimationClip>("RaceCompleteTofuExit", 0.7f);
    exit->KeyAnchoredPosition("Car", 0, {kCarX, kGroundY})
        .KeyAnchoredPosition("Car", 0.5f, {kOutRight, kGroundY}, Ease::InQuad);
    exit->KeyAnchoredPosition("Trash", 0, {kTargetX, kGroundY})
        .KeyAnchoredPosition("Trash", 0.7f, {kSummaryX, kSummaryY}, Ease::OutQuad);
    exit->KeyAnchoredPosition("House", 0, {kTargetX, kGroundY + 420})
        .KeyAnchoredPosition("House", 0.3f, {-kSummaryX, kGroundY + 420})
        .KeyAnchoredPosition("House", 0.7f, {-kSummaryX, kSummaryY}, Ease::OutBack);
    for (const char* piece : {"House", "Trash"})
        exit->KeyScale(piece, 0, 1).KeyScale(piece, 0.7f, kSummaryScale, Ease::OutQuad);
    controller->AddState("RaceCompleteTofuShowHouse", house);
    controller->AddState("RaceCompleteTofuShowTrashbox", trash);
    controller->AddState("RaceCompleteTofuExit", exit);
    return controller;
}

std::shared_ptr<const AnimatorController> DeliveryCar() {
    auto controller = WithIdle("DeliveryCar");
    // The parameter starts at 1, the clip's own pace, so throws run normally until a caller sets
    // another value.
    controller->AddParameter(kThrowSpeed, AnimatorController::ParameterType::Float, 1);
    // The car rocks back as it tosses a box, which flies in an arc to the target and drops into it.
    auto toss = std::make_shared<AnimationClip>("RaceCompleteTofuBoxThrow", 0.55f);
    // The box is placed relative to the car, so its landing point is the distance between car and
    // target: 230 - (-250) = 480. This fits only while the car stands at kCarX, so the car should
    // have arrived before it throws.
    const float reach = kTargetX - kCarX;
    toss->KeyActive("Box", 0, true).KeyActive("Box", 0.55f, false);
    // The path runs from (40, 40) over a peak at (240, 190) to (480, 20). Linear easing keeps the
    // box from slowing down at the peak key.
    toss->AddKey("Box", AnimationClip::Property::AnchoredPosition, 0, {40, 40, 0, 0}, Ease::Linear);
    toss->AddKey("Box", AnimationClip::Property::AnchoredPosition, 0.25f, {reach * 0.5f, 190, 0, 0},
                 Ease::Linear);
    toss->AddKey("Box", AnimationClip::Property::AnchoredPosition, 0.5f, {reach, 20, 0, 0}, Ease::Linear);
    // The spin and the shrinking end at 0.5 s together with the flight; the box is switched off
    // just after, at 0.55 s.
    toss->KeyRotation("Box", 0, 0).KeyRotation("Box", 0.5f, -300);
    toss->KeyScale("Box", 0, 0.7f).KeyScale("Box", 0.25f, 1.1f).KeyScale("Box", 0.5f, 0.6f);
    toss->KeyRotation("Body", 0, 0)
        .KeyRotation("Body", 0.1f, 6, Ease::OutQuad)
        .KeyRotation("Body", 0.35f, 0, Ease::OutBack);
    // Ties only the throw to the speed parameter; the driving bounce keeps its own pace.
    AnimatorController::State& throwState = controller->AddState("RaceCompleteTofuBoxThrow", toss);
    throwState.speedParameter = kThrowSpeed;
    // The car bounces on its springs as it drives.
    auto drive = std::make_shared<AnimationClip>("RaceCompleteCarAnimation", 0.6f);
    // Width and height change in opposite directions, 1.06 by 0.92 and then 0.97 by 1.05, so the
    // body seems squeezed rather than resized. The last key equals the first, so a repeat joins up
    // smoothly.
    drive->KeyScale("Body", 0, 1)
        .KeyScale("Body", 0.15f, {1.06f, 0.92f, 1}, Ease::OutQuad)
        .KeyScale("Body", 0.35f, {0.97f, 1.05f, 1}, Ease::InOutQuad)
        .KeyScale("Body", 0.6f, 1, Ease::OutQuad);
    // Hides a box that a throw cut short would otherwise leave hanging beside the moving car.
    drive->KeyActive("Box", 0, false);
    controller->AddState("RaceCompleteCarAnimation", drive);
    return controller;
}

// Returns a bare clip rather than a controller, so there is no idle state and no state name to
// play it by.
std::shared_ptr<const AnimationClip> RewardForDeliveredTofu() {
    auto clip = std::make_shared<AnimationClip>("RewardForDeliveredTofu", 1.2f);
    clip->KeyScale("", 0, 0).KeyScale("", 0.4f, 1, Ease::OutBack);
    // The experience swells from 0.3 to 0.8 s and the coins follow 0.2 s later, from 0.5 to 1.0 s.
    // The experience starts while the whole bonus is still growing, so the two scales multiply
    // until 0.4 s.
    clip->KeyScale("Exp", 0.3f, 1)
        .KeyScale("Exp", 0.5f, 1.3f, Ease::OutQuad)
        .KeyScale("Exp", 0.8f, 1, Ease::OutBack);
    clip->KeyScale("Coins", 0.5f, 1)
        .KeyScale("Coins", 0.7f, 1.3f, Ease::OutQuad)
        .KeyScale("Coins", 1.0f, 1, Ease::OutBack);
    return clip;
}

} // namespace ResultsAnimations
