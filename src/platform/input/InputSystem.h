#pragma once
#include "platform/core/EngineSystem.h"

// The frame loop's input step: reads SDL's events (when SDL's video runs) into Input's queue, then turns the
// queue into the frame's key, mouse and finger state.
class InputSystem : public EngineSystem {
public:
    // Runs first in every frame.
    static constexpr int kOrder = -1000;
    void PollEvents() override;
    void Reset() override;
};
