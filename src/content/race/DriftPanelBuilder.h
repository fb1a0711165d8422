#pragma once

class RectTransform;

// The race window's drift panel under the top bar: the drift in progress with its multiplier badge and
// praise, and the banked points that fly up into the run's score panel.
namespace DriftPanelBuilder {
// Builds the panel on the race window and wires its RaceDriftDisplay to the score panel.
void Build(RectTransform& raceWindow, RectTransform& scorePanel);
} // namespace DriftPanelBuilder
