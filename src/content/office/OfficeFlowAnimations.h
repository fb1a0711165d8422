#pragma once
#include <memory>

class AnimatorController;

// The animator controllers of the office tutorial (the board uses the office's panel animator).
namespace OfficeFlowAnimations {
// "ShowSimpleMessage": a message card pops in over a dimmed screen.
std::shared_ptr<const AnimatorController> SimpleMessage();
// "Bounce": a pointer's child "Arrow" bobs up and down left of its middle, over and over.
std::shared_ptr<const AnimatorController> Bounce();
} // namespace OfficeFlowAnimations
