#pragma once
#include <memory>

class AnimatorController;

// The animator controllers of the mission board, the production panels and the office tutorial.
namespace OfficeFlowAnimations {
// "UICanvasShow" (fades and grows in) and "UICanvasHide" (fades and shrinks out, then rests hidden) on a
// full-screen office panel; it rests in "Idle" until first played.
std::shared_ptr<const AnimatorController> UICanvas();
// "ShowSimpleMessage": a message card pops in over a dimmed screen.
std::shared_ptr<const AnimatorController> SimpleMessage();
// "Bounce": a pointer bobs up and down, over and over.
std::shared_ptr<const AnimatorController> Bounce();
// "Blink": a highlight pulses, over and over.
std::shared_ptr<const AnimatorController> Blink();
} // namespace OfficeFlowAnimations
