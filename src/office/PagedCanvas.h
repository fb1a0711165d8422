#pragma once
// The four operations a paged office screen offers to its swipe detector.

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"

// A screen that pages through a list (missions, room levels, cars) with two sliding preview pictures. Its
// swipe detector calls these while a finger drags across it.
class PagedCanvas : public Behaviour {
public:
    // The finger started moving left: bring in the next item's picture from the right.
    virtual void SetupNextUpgrade() = 0;
    // The finger started moving right: bring in the previous item's picture from the left.
    virtual void SetupPreviousUpgrade() = 0;
    // Both pictures follow the finger from `start` to `cur` (screen pixels, y up); `dir` is the drag's side.
    virtual void MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) = 0;
    // The finger was lifted: page toward `dir` (1 previous, -1 next) or snap back with 0.
    virtual void StopMoveUpgrade(int dir) = 0;

protected:
    PagedCanvas() = default;
};
