#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RectTransform;
class UIOfficeRoomsPanel;

// Keeps the tutorial's pointer to the orders where the orders button is: higher while the office room is
// shown (its action panel is open), lower in the other rooms. The pointer is seen only on the office room's
// main screen, where the orders button is: over an open panel or another room's buttons it would hide
// their controls, so there it keeps its place but shows nothing.
class ToturialNewOrder : public Behaviour {
public:
    // The room buttons, which know the current room; set on the scene object.
    Ref<UIOfficeRoomsPanel> roomsPanel;
    // Its own rectangle, taken when it is created.
    Ref<RectTransform> rectTransform;
    // Places of the pointer with the office room shown and with another room shown.
    glm::vec2 activeRoomPos{0, 600};
    glm::vec2 inActiveRoomPos{0, 300};

    // Takes its rectangle.
    void Awake() override;
    // Moves the pointer to the place of the current room and shows it only where the orders button is.
    void Update() override;
    // Whether the pointer's bubble and arrow are shown.
    bool shown() const { return shown_; }

private:
    bool shown_ = true;
};
