/*
 * Combines the enabled groups from an object up through its parents into one state.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a single false flag locks the
            // result to false.
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            stop = stop || group->ignoreParentGroups_;
        }
        // Checked after the inner loop, so the other groups on the same object still count.
        if (stop) break;
    }
    return state;
}
