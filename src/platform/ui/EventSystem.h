#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TextInputReceiver.h"

class GameObject;

// Routes touches, the mouse and typed text to the interface. Pointers hit the topmost graphic that catches
// pointers, in draw order; a press sends pointer down, its release pointer up, and a click when it was
// released over the object that took the press; moving a press past the drag threshold drags (swipes). The
// input module queues what it reads each frame; tests queue directly.
class EventSystem {
public:
    // How a pointer changed.
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    // The event system.
    static EventSystem& current();

    // Queues a pointer event (position in screen pixels, y up); handled at the start of the next frame.
    void SubmitPointer(int pointerId, glm::vec2 position, Phase phase);
    // Queues typed text for the selected object.
    void SubmitText(std::string text);
    // Queues an editing key for the selected object.
    void SubmitKey(TextInputReceiver::EditKey key);
    // Handles everything queued (the interface module calls this at the start of each frame).
    void ProcessQueued();

    // Whether the pointer (a finger id; -1 for the mouse, finger 0) is over a graphic that catches pointers.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The object of the topmost graphic that catches pointers at a screen point, or nullptr.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    // What is known about a pointer that is down or was seen this frame, or nullptr.
    const PointerEventData* pointer(int pointerId) const;

    // The selected object (the focused input field, the last pressed button), or nullptr.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Selects an object (nullptr selects nothing); the old and new selection are told.
    void SetSelectedGameObject(GameObject* object);
    // Whether the selection takes typed text (the input module turns the platform's text input on).
    bool textInputActive() const;
    // Distance in pixels a press moves before it becomes a drag.
    float pixelDragThreshold() const { return dragThreshold_; }
    // Sets the drag threshold in pixels.
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Forgets pointers, queues and the selection (fresh-process state).
    void Reset();

private:
    struct Queued {
        enum class Kind { Pointer, Text, Key } kind;
        int pointerId;
        glm::vec2 position;
        Phase phase;
        std::string text;
        TextInputReceiver::EditKey key;
    };
    void HandlePointer(int id, glm::vec2 position, Phase phase);
    void HandleEnterExit(PointerEventData& data, GameObject* hit);

    std::vector<Queued> queue_;
    std::map<int, PointerEventData> pointers_;
    std::vector<int> released_;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10;
};
