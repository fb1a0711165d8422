/*
 * Builds the office's animator controllers in code, as clips of keys on alpha, scale, position and
 * rotation. Each function makes its controller on the first call and hands out the same shared one
 * afterwards, so nothing that belongs to a single panel may be stored in it. Clips find their
 * targets by child name, the empty name being the animated object itself, so panels must keep
 * children called "Page", "Content" or "Crane" where a clip names them.
 */
#include "content/office/OfficeAnimations.h"

#include "platform/core/GameObject.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"

namespace OfficeAnimations {

namespace {
// A panel's group stops catching touches while it is on its way out.
void SetTouchable(GameObject& object, glm::vec4 value) {
    // An object without a group is passed over. The keys carry 1 or 0 in x, so 0.5 splits
    // touchable from untouchable.
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        group->SetBlocksRaycasts(value.x > 0.5f);
        group->SetInteractable(value.x > 0.5f);
    }
}
} // namespace

std::shared_ptr<const AnimatorController> Panel() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        // Idle repeats the end values of the show clip, so passing from one to the other makes no
        // jump.
        idle->KeyGroupAlpha("", 0, 1).KeyScale("", 0, 1);
        idle->AddCustomKey("", "touchable", 0, {1, 0, 0, 0}, SetTouchable);
        auto show = std::make_shared<AnimationClip>("UICanvasShow", 0.35f);
        // The panel is opaque at 0.2 s while its scale goes on to 0.35 s, so the overshoot of
        // OutBack is seen in full.
        show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.2f, 1, Ease::OutQuad);
        show->KeyScale("", 0, 0.92f).KeyScale("", 0.35f, 1, Ease::OutBack);
        show->AddCustomKey("", "touchable", 0, {1, 0, 0, 0}, SetTouchable);
        // The panel is off the screen after 0.3 of the clip, when the office switches it off.
        auto hide = std::make_shared<AnimationClip>("UICanvasHide", 0.6f);
        // 0.3 of the 0.6 s clip is 0.18 s, and the fade ends at 0.17 s, just before the
        // switch-off. A longer fade needs a longer clip, or the panel is cut off while still
        // visible.
        hide->KeyGroupAlpha("", 0, 1).KeyGroupAlpha("", 0.17f, 0, Ease::InQuad);
        hide->KeyScale("", 0, 1).KeyScale("", 0.17f, 0.94f, Ease::InQuad);
        hide->AddCustomKey("", "touchable", 0, {0, 0, 0, 0}, SetTouchable);
        auto controller = std::make_shared<AnimatorController>("OfficePanel");
        controller->AddState("Idle", idle);
        controller->AddState("UICanvasShow", show);
        controller->AddState("UICanvasHide", hide);
        // Only showing leads on to Idle. A transition out of the hide state would bring the panel
        // back to full alpha.
        controller->AddTransition("UICanvasShow", "Idle");
        return controller;
    }();
    return shared;
}

std::shared_ptr<const AnimatorController> PagePanel() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto show = std::make_shared<AnimationClip>("UICanvasShow", 0.35f);
        show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.25f, 1);
        // The page comes to rest at y -170, which is also where the hide clip starts; change both
        // together or the page jumps when it closes.
        show->KeyAnchoredPosition("Page", 0, {0, -80}, Ease::OutCubic)
            .KeyAnchoredPosition("Page", 0.35f, {0, -170});
        auto hide = std::make_shared<AnimationClip>("UICanvasHide", 0.3f);
        hide->KeyGroupAlpha("", 0, 1).KeyGroupAlpha("", 0.3f, 0);
        hide->KeyAnchoredPosition("Page", 0, {0, -170}, Ease::InCubic)
            .KeyAnchoredPosition("Page", 0.3f, {0, -250});
        auto made = std::make_shared<AnimatorController>("OfficePanel");
        // This Idle has no keys of its own, unlike the one in Panel.
        made->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
        made->AddState("UICanvasShow", show);
        made->AddState("UICanvasHide", hide);
        made->AddTransition("UICanvasShow", "Idle");
        return made;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> SubNav() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto hidden = std::make_shared<AnimationClip>("Hidden", 1.0f, true);
        // These are the values the hide clip ends on, alpha 0 and y -60, so a hidden panel looks
        // the same whichever state it is in.
        hidden->KeyGroupAlpha("", 0, 0).KeyAnchoredPosition("Content", 0, {0, -60});
        hidden->AddCustomKey("", "touchable", 0, {0, 0, 0, 0}, SetTouchable);
        auto show = std::make_shared<AnimationClip>("UISubNavShow", 0.3f);
        show->KeyGroupAlpha("", 0, 0).KeyGroupAlpha("", 0.2f, 1);
        show->KeyAnchoredPosition("Content", 0, {0, -60})
            .KeyAnchoredPosition("Content", 0.3f, {0, 0}, Ease::OutBack);
        show->AddCustomKey("", "touchable", 0, {1, 0, 0, 0}, SetTouchable);
        auto hide = std::make_shared<AnimationClip>("UISubNavHide", 0.2f);
        hide->KeyGroupAlpha("", 0, 1).KeyGroupAlpha("", 0.2f, 0);
        hide->KeyAnchoredPosition("Content", 0, {0, 0})
            .KeyAnchoredPosition("Content", 0.2f, {0, -60}, Ease::InQuad);
        // Touch goes off at time 0, so a button already sliding away can't be pressed during the
        // 0.2 s.
        hide->AddCustomKey("", "touchable", 0, {0, 0, 0, 0}, SetTouchable);
        auto controller = std::make_shared<AnimatorController>("OfficeSubNav");
        controller->AddState("Hidden", hidden);
        controller->AddState("UISubNavShow", show);
        controller->AddState("UISubNavHide", hide);
        return controller;
    }();
    return shared;
}

std::shared_ptr<const AnimatorController> Construction() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        // Flat on the ground at a hundredth of its height, the same scale the build clip starts
        // from.
        idle->KeyScale("", 0, {1, 0.01f, 1});
        // The scaffold grows up from the ground and the crane's arm swings in.
        auto build = std::make_shared<AnimationClip>("DoConstruction", 1.2f);
        build->KeyScale("", 0, {1, 0.01f, 1}).KeyScale("", 1.2f, {1, 1, 1}, Ease::OutBack);
        // The arm turns 90 degrees about the vertical, from -70 to 20, over the same 1.2 s as the
        // scaffold's growth.
        build->AddKey("Crane", AnimationClip::Property::LocalRotation, 0, {0, -70, 0, 0});
        build->AddKey("Crane", AnimationClip::Property::LocalRotation, 1.2f, {0, 20, 0, 0}, Ease::InOutQuad);
        auto controller = std::make_shared<AnimatorController>("Construction");
        controller->AddParameter("direction", AnimatorController::ParameterType::Float, 1);
        controller->AddState("Idle", idle);
        // The parameter defaults to 1, so the clip runs forwards unless the caller sets another
        // direction.
        controller->AddState("DoConstruction", build).speedParameter = "direction";
        return controller;
    }();
    return shared;
}

} // namespace OfficeAnimations
