#pragma once
#include "platform/ui/PointerEventData.h"

// Mixed into a component that reacts to pointers over its object (or its children): buttons, fields, swipe
// areas, and game components such as a button that sinks while pressed. The constructor says which events
// the component takes; the event system sends each event to every such component of the nearest object up
// the hierarchy from the one hit that takes it.
class PointerHandler {
public:
    // The events a handler can take.
    enum Events : unsigned {
        kPointerDown = 1u << 0,
        kPointerUp = 1u << 1,
        kPointerClick = 1u << 2,
        kPointerEnter = 1u << 3,
        kPointerExit = 1u << 4,
        kInitializePotentialDrag = 1u << 5,
        kBeginDrag = 1u << 6,
        kDrag = 1u << 7,
        kEndDrag = 1u << 8,
    };
    virtual ~PointerHandler() = default;

    // The events this handler takes.
    unsigned handledPointerEvents() const { return handled_; }
    // A pointer went down over the object.
    virtual void OnPointerDown(PointerEventData& data) { (void)data; }
    // The pointer that went down over the object was lifted (wherever it is now).
    virtual void OnPointerUp(PointerEventData& data) { (void)data; }
    // The pointer went down and up over the object.
    virtual void OnPointerClick(PointerEventData& data) { (void)data; }
    // A pointer came over the object.
    virtual void OnPointerEnter(PointerEventData& data) { (void)data; }
    // A pointer left the object.
    virtual void OnPointerExit(PointerEventData& data) { (void)data; }
    // A press that may become a drag began over the object.
    virtual void OnInitializePotentialDrag(PointerEventData& data) { (void)data; }
    // The pressed pointer moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& data) { (void)data; }
    // The dragging pointer moved.
    virtual void OnDrag(PointerEventData& data) { (void)data; }
    // The dragging pointer was lifted.
    virtual void OnEndDrag(PointerEventData& data) { (void)data; }

protected:
    explicit PointerHandler(unsigned handled) : handled_(handled) {}

private:
    unsigned handled_;
};
