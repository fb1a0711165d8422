/*
 * Plays the slide animations of the room panels and remembers in shownRoom_ which panel Update has
 * to bring back.
 */
#include "office/UIOfficeActionsPanel.h"

#include "platform/ui/Animator.h"

void UIOfficeActionsPanel::Awake() {
    // Room 0 has no panel, so nothing slides out.
    ShowActions(1, 0);
}

void UIOfficeActionsPanel::Update() {
    Ref<Animator> shown = PanelOf(shownRoom_);
    // Starting at the end of the animation puts the panel in place at once, without a second
    // slide.
    if (shown && shown->GetCurrentAnimatorStateInfo(0).IsName("Hidden")) shown->Play("UISubNavShow", 0, 1);
}

Ref<Animator> UIOfficeActionsPanel::PanelOf(int room) const {
    switch (room) {
    case 1:
        return WorkspaceActions;
    case 2:
        return TofuMachineActions;
    case 3:
        return StorageActions;
    case 4:
        return GarageActions;
    default:
        return nullptr;
    }
}

void UIOfficeActionsPanel::ShowActions(int room, int lastRoom) {
    if (room == lastRoom) return;
    // A room without a panel leaves the remembered one unchanged.
    if (PanelOf(room)) shownRoom_ = room;
    if (Ref<Animator> shown = PanelOf(room)) shown->Play("UISubNavShow", 0, 0);
    if (Ref<Animator> hidden = PanelOf(lastRoom)) hidden->Play("UISubNavHide", 0, 0);
}
