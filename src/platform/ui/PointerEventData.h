#pragma once
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// What the event system knows about one pointer (a finger, or the mouse as finger 0) while it is handled.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};        // screen pixels, y up
    glm::vec2 delta{0.0f};           // movement since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};   // where the pointer went down
    Ref<GameObject> pointerEnter;    // the object the pointer is over (its enter handler)
    Ref<GameObject> pointerPress;    // the object that took the press (pointer down or click handler)
    Ref<GameObject> rawPointerPress; // the object first hit by the press
    Ref<GameObject> pointerDrag;     // the object that takes drags of this press
    bool pressed = false;            // the pointer is down
    bool dragging = false;           // a drag has begun
    bool eligibleForClick = false;   // releasing on the pressed object clicks it
};
