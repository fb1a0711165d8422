#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;

// The action panel of each room under the room buttons (board and upgrade in the office, speed-up and
// upgrade in production, upgrade in storage, cars, shop and upgrade in the garage): the chosen room's panel
// slides in ("UISubNavShow") while the last room's slides out ("UISubNavHide").
class UIOfficeActionsPanel : public Behaviour {
public:
    // The action panels of room 1 office, 2 tofu production, 4 garage and 3 storage.
    Ref<Animator> WorkspaceActions;
    Ref<Animator> TofuMachineActions;
    Ref<Animator> GarageActions;
    Ref<Animator> StorageActions;

    // Shows the office's actions.
    void Awake() override;
    // Back on the main screen, the room's actions are shown again (their animators restart hidden when the
    // main screen is switched off).
    void Update() override;

    // Slides in the actions of `room` and out those of `lastRoom` (nothing when they are the same).
    void ShowActions(int room, int lastRoom);

private:
    Ref<Animator> PanelOf(int room) const;
    int shownRoom_ = 0;
};
