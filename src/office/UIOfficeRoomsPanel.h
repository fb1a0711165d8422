#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class Button;
class GameObject;
class Image;
class OfficeManager;
class RectTransform;
class Sprite;
class Text;
class UIOfficeActionsPanel;

// The row of four room buttons: picks the room the building turns to, lights its button and shows the
// room's action panel (and, for the tofu and storage rooms, their production panels).
class UIOfficeRoomsPanel : public Behaviour {
public:
    // One room button: the button, its picture and its label with the label's resting position.
    struct RoomButton {
        Ref<Button> button;
        Ref<Image> image;
        Ref<Text> label;
        glm::vec2 labelPosition{0.0f};
    };
    // The buttons of room 1 office, 2 tofu production, 3 storage, 4 garage.
    RoomButton buttonWorkspace;
    RoomButton buttonTofuMachine;
    RoomButton buttonStorage;
    RoomButton buttonGarage;
    // Active and inactive pictures per room.
    std::shared_ptr<Sprite> activeOfficeSprite, inactiveOfficeSprite;
    std::shared_ptr<Sprite> activeTofuSprite, inactiveTofuSprite;
    std::shared_ptr<Sprite> activeGarageSprite, inactiveGarageSprite;
    std::shared_ptr<Sprite> activeStorageSprite, inactiveStorageSprite;
    // The building.
    Ref<OfficeManager> officeManager;
    // The action panels.
    Ref<UIOfficeActionsPanel> actionPanel;
    // The production panels shown in the tofu and storage rooms.
    Ref<GameObject> tofuProductionBar;
    Ref<GameObject> storageFullnessBar;
    // How far the active room's label drops.
    int buttonTextLowering = 16;
    // Label colours of the active and the other rooms.
    Color activeColor = Color::FromBytes(255, 255, 255, 255);
    Color inactiveColor = Color::FromBytes(160, 184, 212, 255);
    // The room shown and the one before it.
    int roomid = 1;
    int lastRoomid = 1;
    // The change comes from stepping to the next or previous room.
    bool keepRoomId = false;

    // Takes each button's picture and label, and starts with the office button lowered and active.
    void Awake() override;
    // Hides both production panels.
    void Start() override;
    // Desktop keys: left and right change rooms on the main screen.
    void Update() override;

    // Shows room 1 office, 2 tofu production, 3 storage or 4 garage.
    void ChangeRoom(int room);
    // The next room (after the garage comes the office).
    void NextRoom();
    // The previous room (before the office comes the garage).
    void PrevRoom();
    // The room shown.
    int GetActiveRoom() const { return roomid; }

private:
    void TakeParts(RoomButton& room);
    void SetLook(RoomButton& room, const std::shared_ptr<Sprite>& sprite, bool active);
};
