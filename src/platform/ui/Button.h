#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

// A button: clicked when a pointer goes down and comes up over it while it is usable.
class Button : public Selectable {
public:
    Button();
    // Raised on every click.
    Event<>& onClick() { return onClick_; }
    // Clicks the button from code (does nothing while it is not usable).
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    Event<> onClick_;
};
