#pragma once

class RaceTutorial;
class Transform;

// Builds the race tutorial's two windows on the race screen's canvas: window 1 with a moving picture of the
// controls, its four step texts and its counting button; window 2 with the last word and the start button.
// The caller wires the race driver into the returned component.
namespace RaceTutorialBuilder {
// Builds the tutorial under `canvasRoot` (both windows hidden) and returns its component.
RaceTutorial& Build(Transform& canvasRoot);
} // namespace RaceTutorialBuilder
