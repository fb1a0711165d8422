/*
 * Keeps one of four rooms selected and brings the buttons, building rotation, action panel and
 * production bars in line with it. Button parts and label resting places are gathered on Awake,
 * before the first look is applied. Arrow keys go through NextRoom and PrevRoom, which both end in
 * ChangeRoom, where everything is reset to inactive before the chosen room is lit.
 */
#include "office/UIOfficeRoomsPanel.h"

#include "office/OfficeAudioManager.h"
#include "office/OfficeManager.h"
#include "office/UIOfficeActionsPanel.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void UIOfficeRoomsPanel::TakeParts(RoomButton& room) {
    if (!room.button) return;
    // Parts already set are kept; only empty ones are looked up from the button.
    if (!room.image) room.image = room.button->gameObject().GetComponent<Image>();
    if (!room.label) room.label = room.button->gameObject().GetComponentInChildren<Text>();
    if (room.label) {
        // The resting position must be read before SetLook first moves the label, or the lowered
        // place would become the resting one.
        if (auto* rt = dynamic_cast<RectTransform*>(&room.label->gameObject().transform()))
            room.labelPosition = rt->anchoredPosition();
    }
}

// The label is placed from its stored resting position, not its current one, so repeated calls
// don't add up: with a lowering of 16, a label resting at y 0 goes to -16 when active and back to
// 0. A null sprite leaves the picture as it is.
void UIOfficeRoomsPanel::SetLook(RoomButton& room, const std::shared_ptr<Sprite>& sprite, bool active) {
    if (room.image && sprite) room.image->SetSprite(sprite);
    if (!room.label) return;
    if (auto* rt = dynamic_cast<RectTransform*>(&room.label->gameObject().transform()))
        rt->SetAnchoredPosition(room.labelPosition -
                                glm::vec2(0, active ? static_cast<float>(buttonTextLowering) : 0.0f));
    room.label->SetColor(active ? activeColor : inactiveColor);
}

void UIOfficeRoomsPanel::Awake() {
    for (RoomButton* room : {&buttonWorkspace, &buttonTofuMachine, &buttonStorage, &buttonGarage})
        TakeParts(*room);
    SetLook(buttonWorkspace, activeOfficeSprite, true);
    SetLook(buttonTofuMachine, inactiveTofuSprite, false);
    SetLook(buttonStorage, inactiveStorageSprite, false);
    SetLook(buttonGarage, inactiveGarageSprite, false);
}

void UIOfficeRoomsPanel::Start() {
    if (tofuProductionBar) tofuProductionBar->SetActive(false);
    if (storageFullnessBar) storageFullnessBar->SetActive(false);
}

void UIOfficeRoomsPanel::Update() {
    // The arrow keys turn the building only while the main screen is up.
    const Ref<UIOfficeManager>& manager = UIOfficeManager::instance;
    // Without a manager or a main screen object the keys stay active.
    if (manager && manager->generalCanvas && !manager->generalCanvas->activeInHierarchy()) return;
    if (Input::GetKeyDown("right"))
        NextRoom();
    else if (Input::GetKeyDown("left"))
        PrevRoom();
}

void UIOfficeRoomsPanel::ChangeRoom(int room) {
    if (tofuProductionBar) tofuProductionBar->SetActive(false);
    if (storageFullnessBar) storageFullnessBar->SetActive(false);
    SetLook(buttonWorkspace, inactiveOfficeSprite, false);
    SetLook(buttonTofuMachine, inactiveTofuSprite, false);
    SetLook(buttonStorage, inactiveStorageSprite, false);
    SetLook(buttonGarage, inactiveGarageSprite, false);

    // When stepping, lastRoomid was already set by the caller and the sound plays regardless;
    // otherwise it is taken here, before roomid changes, and choosing the current room again is
    // silent.
    if (keepRoomId) {
        OfficeAudioManager::PlaySelectRoom();
    } else {
        lastRoomid = roomid;
        if (room != lastRoomid) OfficeAudioManager::PlaySelectRoom();
    }

    RoomButton* button = nullptr;
    const std::shared_ptr<Sprite>* sprite = nullptr;
    // Each step forward turns the building by -90 degrees: 0, -90, 180 (same as -180), 90 (same as
    // -270).
    int rotation = 0;
    switch (room) {
    case 1:
        button = &buttonWorkspace, sprite = &activeOfficeSprite, rotation = 0;
        break;
    case 2:
        button = &buttonTofuMachine, sprite = &activeTofuSprite, rotation = -90;
        break;
    case 3:
        button = &buttonStorage, sprite = &activeStorageSprite, rotation = 180;
        break;
    case 4:
        button = &buttonGarage, sprite = &activeGarageSprite, rotation = 90;
        break;
    default:
        break;
    }
    if (button) {
        roomid = room;
        SetLook(*button, *sprite, true);
        if (officeManager) officeManager->SetSceneRotation(rotation);
        if (actionPanel) actionPanel->ShowActions(room, lastRoomid);
        if (room == 2 && tofuProductionBar) tofuProductionBar->SetActive(true);
        if (room == 3 && storageFullnessBar) storageFullnessBar->SetActive(true);
    }
    // The flag covers one change only, so the next direct choice records its own previous room.
    keepRoomId = false;
}

void UIOfficeRoomsPanel::NextRoom() {
    keepRoomId = true;
    lastRoomid = roomid;
    // Wraps at the end: from room 4 it goes to 1, from 2 to 3.
    ChangeRoom(roomid >= 4 ? 1 : roomid + 1);
}

void UIOfficeRoomsPanel::PrevRoom() {
    keepRoomId = true;
    lastRoomid = roomid;
    ChangeRoom(roomid <= 1 ? 4 : roomid - 1);
}
