#pragma once

class Button;
class GameObject;
class RaceInterface;
class Transform;

// Builds the results window of the race screen on its canvas: the card with the level and experience bar,
// the score and the cargo health, the delivery scene (car, house, trash box, boxes in flight, the fill bars
// of the delivered and the thrown boxes), the star and coin notices, the table of experience and money, the
// bonus video offer, the rating offer and the buttons; with its animators, its sounds and the skip detector.
// Every part is set on the results component (RaceResults) it adds beside the race screen component.
namespace ResultsWindowBuilder {
// The window's buttons, for whoever gives them their actions.
struct Parts {
    GameObject* window = nullptr;
    Button* restartButton = nullptr;
    Button* officeButton = nullptr;
    Button* adButton = nullptr;
    Button* rateButton = nullptr;
};
// Builds the window under the canvas root, adds the results component to the race screen's object and sets
// its parts there.
Parts Build(Transform& root, RaceInterface& screen);
} // namespace ResultsWindowBuilder
