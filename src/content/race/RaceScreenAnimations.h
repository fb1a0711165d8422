#pragma once
#include <memory>

class AnimatorController;

// The animator controllers of the race screen's windows that run while the race stands still (they are
// meant for animators on real time): the pause window, the message box and the tutorial windows, and the
// tutorial's picture of the controls.
namespace RaceScreenAnimations {
// "RaceCanvasShow" on the race window (a canvas group): it fades in and takes the player's touches from its
// first frame on, so its buttons cannot be pressed while it waits unseen behind the start countdown.
std::shared_ptr<const AnimatorController> RaceCanvas();
// "PauseWindowShow", the pause window's start state: the backdrop fades in and the card settles.
std::shared_ptr<const AnimatorController> PauseWindow();
// "ShowSimpleMessage" on a message window (a canvas group with its card under "Panel").
std::shared_ptr<const AnimatorController> SimpleMessage();
// The tutorial's picture of a phone running the game: "Idle" (the car alone), and the looping
// "RaceTutorialLeftTurn", "RaceTutorialRightTurn" and "RaceTutorialBrake", where a finger holds the left
// half, the right half or the brake button and the car answers. Children: "LeftHalf", "RightHalf", "Brake",
// "Car", "Finger".
std::shared_ptr<const AnimatorController> TutorialPicture();
// Where the tutorial picture's finger rests for each control, in the phone's local units.
namespace TutorialFinger {
inline constexpr float kLeftX = -95, kRightX = 95, kSteerY = -20, kBrakeY = -205;
}
} // namespace RaceScreenAnimations
