#pragma once
#include <memory>

class AnimatorController;

// The animator controllers of the office scene.
namespace OfficeAnimations {
// A full-screen panel: "UICanvasShow" (fades and pops in) and "UICanvasHide" (gone within its first
// 0.3, the share after which the office switches it off); rests fully shown in "Idle".
std::shared_ptr<const AnimatorController> Panel();
// A full-screen page panel: "UICanvasShow" fades and lifts the page in, "UICanvasHide" fades it out.
std::shared_ptr<const AnimatorController> PagePanel();
// A room's action panel under the room buttons: "UISubNavShow" slides it up into view, "UISubNavHide"
// drops it away and leaves it hidden and untouchable; it starts hidden.
std::shared_ptr<const AnimatorController> SubNav();
// The construction scaffold: "DoConstruction" raises it around the building; its speed is multiplied by
// the float parameter "direction", so -1 takes it down again.
std::shared_ptr<const AnimatorController> Construction();
} // namespace OfficeAnimations
