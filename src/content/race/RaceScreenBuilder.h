#pragma once

class FillBar;
class GameObject;
class RaceInterface;
class RaceTutorial;
class TargetHouseDistCounter;

// Builds the race screen of "TrackScene" on a portrait canvas: the race window (pause button, score, cargo
// health and the run's progress bar along the top, the repair and brake buttons), the distance counter to
// the next house, the start and resume countdown, the pause, fail and results windows, the race tutorial and
// the message box, with their animators and sounds. The caller wires the race driver, the car and the music
// into the returned parts.
namespace RaceScreenBuilder {
// The parts of the race screen the scene builder wires to the rest of the scene.
struct Parts {
    // The race screen component on the canvas (valid while the scene is being built, like the others).
    RaceInterface* raceInterface = nullptr;
    // The distance counter to the next house.
    TargetHouseDistCounter* counter = nullptr;
    // The repair button on the race window.
    GameObject* repairButton = nullptr;
    // The brake button along the bottom of the race window (its first child holds the icon).
    GameObject* brakeButton = nullptr;
    // The run's progress bar under the top bar (the car drives it).
    FillBar* progressBar = nullptr;
    // The race tutorial of the first run (it needs the race driver).
    RaceTutorial* tutorial = nullptr;
};
// Builds the whole screen in the scene being built.
Parts Build();
} // namespace RaceScreenBuilder
