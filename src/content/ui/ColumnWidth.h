#pragma once
// Keeps a full-width part of a screen to a readable column on wide screens.

#include "platform/core/Behaviour.h"

// On a rectangle stretched across its parent: keeps it at most `maxWidth` interface units wide, centred, so a
// page laid out for a portrait phone does not spread across a landscape window.
class ColumnWidth : public Behaviour {
public:
    // The widest the rectangle may be, in interface units.
    float maxWidth = 1240;
    // Narrows the rectangle before the first frame is drawn.
    void Start() override;
    // Follows the window's shape.
    void LateUpdate() override;

private:
    void Fit();
};
