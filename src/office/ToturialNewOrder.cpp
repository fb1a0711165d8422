/*
 * Each frame places the pointer by the current room and switches its children on or off when its
 * visibility changes.
 */
#include "office/ToturialNewOrder.h"

#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void ToturialNewOrder::Awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
}

void ToturialNewOrder::Update() {
    if (!rectTransform) return;
    // Without a rooms panel the office room is assumed, and without a manager or main canvas the
    // main screen is.
    const bool office = !roomsPanel || roomsPanel->GetActiveRoom() == 1;
    rectTransform->SetAnchoredPosition(office ? activeRoomPos : inActiveRoomPos);
    // The main screen is switched off while any panel is open.
    const Ref<UIOfficeManager>& manager = UIOfficeManager::instance;
    const bool mainScreen =
        !manager || !manager->generalCanvas || manager->generalCanvas->activeInHierarchy();
    const bool show = office && mainScreen;
    if (show == shown_) return;
    shown_ = show;
    // The children are switched, not this object, which must stay active for Update to show them
    // again.
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i).gameObject().SetActive(show);
}
