#pragma once
#include <memory>

class AnimatorController;

// The animator controllers of the race scene's objects: the race screen's windows and counters, the pickups
// and the drop points. Each rests in an "Idle" state and goes back to it when its named state ends.
namespace RaceAnimations {
// "CargoHealthHighHit" and "CargoHealthLowHit" on the cargo health label.
std::shared_ptr<const AnimatorController> CargoHealth();
// "RaceFailWindowShow" on the fail window.
std::shared_ptr<const AnimatorController> RaceFailWindow();
// "RaceCanvasShow" on the race window.
std::shared_ptr<const AnimatorController> RaceCanvas();
// "StartRaceCountdown" (3, 2, 1, go) and "ResumeRaceCountdown" (3, 2, 1) on the countdown; its children
// "Three", "Two", "One" and "Go" are shown in turn.
std::shared_ptr<const AnimatorController> Countdown();
// "TargetHouseCounterShow" on the distance counter.
std::shared_ptr<const AnimatorController> TargetHouseCounter();
// "CoinIdle": the slow spin of a coin or a star lying on the road.
std::shared_ptr<const AnimatorController> Pickup();
// "DropPointAnimation": the drop point's ring shrinks away once the tofu is delivered.
std::shared_ptr<const AnimatorController> DropPoint();
} // namespace RaceAnimations
