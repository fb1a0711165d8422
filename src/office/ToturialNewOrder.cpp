/*
 * Moves the pointer between two fixed places each frame, following the active room.
 */
#include "office/ToturialNewOrder.h"

#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void ToturialNewOrder::Awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
}

void ToturialNewOrder::Update() {
    if (!rectTransform) return;
    // Without a rooms panel the office place is used.
    const bool office = !roomsPanel || roomsPanel->GetActiveRoom() == 1;
    rectTransform->SetAnchoredPosition(office ? activeRoomPos : inActiveRoomPos);
}
