#pragma once
#include "platform/core/Component.h"

// Clips everything below it to its rectangle (screen-aligned bounds of it when rotated). Nested masks clip
// to the overlap of their rectangles; pointers outside a mask do not reach the graphics it clips.
class RectMask2D : public Component {
protected:
    void OnAttached() override;
};
