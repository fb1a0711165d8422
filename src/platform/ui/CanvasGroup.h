#pragma once
#include "platform/core/Component.h"

// Fades, locks or lets clicks pass through a whole branch of the interface at once. Groups multiply down
// the hierarchy unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    // Opacity of everything below, multiplied into their colours.
    float alpha() const { return alpha_; }
    // Sets the opacity (limited to 0..1).
    void SetAlpha(float alpha);
    // Whether the buttons and fields below react to the player.
    bool interactable() const { return interactable_; }
    // Locks or unlocks the buttons and fields below.
    void SetInteractable(bool value) { interactable_ = value; }
    // Whether the graphics below catch pointers (false lets touches through to what lies beneath).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    // Lets pointers through the graphics below, or not.
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    // Whether the groups above this one are ignored.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    // Ignores the groups above, or not.
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The combined alpha, interactable and blocks-raycasts state that applies to an object.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the enabled groups on this object and above it.
    static State Effective(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};
