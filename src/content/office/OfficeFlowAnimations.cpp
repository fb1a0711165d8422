#include "content/office/OfficeFlowAnimations.h"

#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"

namespace OfficeFlowAnimations {

std::shared_ptr<const AnimatorController> UICanvas() {
    auto controller = std::make_shared<AnimatorController>("UICanvas");
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    auto show = std::make_shared<AnimationClip>("UICanvasShow", 0.35f);
    show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.25f, 1, Ease::OutQuad);
    show->KeyScale("", 0, 0.94f).KeyScale("", 0.35f, 1, Ease::OutBack);
    // The navigation waits 0.3 x this state's length before it switches the panel off: the fade is over by
    // then.
    auto hide = std::make_shared<AnimationClip>("UICanvasHide", 1.0f);
    hide->KeyGroupAlpha("", 0, 1).KeyGroupAlpha("", 0.25f, 0, Ease::InQuad);
    hide->KeyScale("", 0, 1).KeyScale("", 0.25f, 0.94f, Ease::InQuad);
    controller->AddState("UICanvasShow", show);
    controller->AddState("UICanvasHide", hide);
    return controller;
}

std::shared_ptr<const AnimatorController> SimpleMessage() {
    auto controller = std::make_shared<AnimatorController>("SimpleMessage");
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
    bounce->KeyAnchoredPosition("Arrow", 0, {0, -150}, Ease::InOutQuad)
        .KeyAnchoredPosition("Arrow", 0.5f, {0, -185}, Ease::InOutQuad)
        .KeyAnchoredPosition("Arrow", 1.0f, {0, -150});
    controller->AddState("Bounce", bounce);
    return controller;
}

std::shared_ptr<const AnimatorController> Blink() {
    auto controller = std::make_shared<AnimatorController>("Blink");
    auto blink = std::make_shared<AnimationClip>("Blink", 1.2f, true);
    blink->KeyAlpha("", 0, 0.15f, Ease::InOutQuad)
        .KeyAlpha("", 0.6f, 0.6f, Ease::InOutQuad)
        .KeyAlpha("", 1.2f, 0.15f);
    controller->AddState("Blink", blink);
    return controller;
}

} // namespace OfficeFlowAnimations
