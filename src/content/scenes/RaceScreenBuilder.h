#pragma once

class GameObject;
class RaceInterface;
class TargetHouseDistCounter;

// Builds the race screen of "TrackScene" on a portrait canvas: the race window (score, cargo health, repair
// and brake buttons), the distance counter to the next house, and the pause, fail and results windows, with
// their animators and sounds. The caller wires the race driver, the car and the music into the returned
// parts.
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
};
// Builds the whole screen in the scene being built.
Parts Build();
} // namespace RaceScreenBuilder
