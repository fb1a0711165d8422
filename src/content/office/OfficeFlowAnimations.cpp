/*
 * Builds the tutorial's two small controllers, a message card that pops in and an arrow that bobs.
 * Unlike those of OfficeAnimations they are not shared: each call makes a new one.
 */
#include "content/office/OfficeFlowAnimations.h"

#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"

namespace OfficeFlowAnimations {

std::shared_ptr<const AnimatorController> SimpleMessage() {
    auto controller = std::make_shared<AnimatorController>("SimpleMessage");
    // This clip has no keys, so it sets neither the fade nor the card's size.
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    auto show = std::make_shared<AnimationClip>("ShowSimpleMessage", 0.45f);
    show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.2f, 1);
    show->KeyScale("Card", 0, 0.7f).KeyScale("Card", 0.45f, 1, Ease::OutBack);
    controller->AddState("ShowSimpleMessage", show);
    return controller;
}

std::shared_ptr<const AnimatorController> Bounce() {
    auto controller = std::make_shared<AnimatorController>("Bounce");
    auto bounce = std::make_shared<AnimationClip>("Bounce", 1.0f, true);
    // The arrow dips 30 and returns within a second; the last key equals the first, so the loop
    // closes without a jump.
    bounce->KeyAnchoredPosition("Arrow", 0, {-110, -45}, Ease::InOutQuad)
        .KeyAnchoredPosition("Arrow", 0.5f, {-110, -75}, Ease::InOutQuad)
        .KeyAnchoredPosition("Arrow", 1.0f, {-110, -45});
    controller->AddState("Bounce", bounce);
    return controller;
}

} // namespace OfficeFlowAnimations
