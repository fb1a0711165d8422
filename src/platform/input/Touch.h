#pragma once
#include <glm/vec2.hpp>

// Where a finger is in its life on the screen.
enum class TouchPhase {
    Began,      // the finger touched the screen this frame
    Moved,      // the finger moved this frame
    Stationary, // the finger is down and did not move this frame
    Ended,      // the finger was lifted this frame
    Canceled,   // the system took the touch away (focus lost); no more frames follow
};

// One finger on the screen (on the desktop the mouse is a finger too).
struct Touch {
    // Stable id for the life of the touch: the lowest number free when it began.
    int fingerId = 0;
    // Position in screen pixels, y up.
    glm::vec2 position{0.0f};
    // Movement since the last frame, in pixels.
    glm::vec2 deltaPosition{0.0f};
    // Where the finger is in its life.
    TouchPhase phase = TouchPhase::Began;
    // Seconds since the touch last changed position.
    float deltaTime = 0;
};
