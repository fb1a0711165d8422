#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "platform/math/Color.h"

class GameObject;
class Image;
class RectTransform;

// The player's controls on the race screen: the arrow keys or a finger on the left or right half of the
// screen steer, the on-screen brake button (and, on the desktop, the down arrow or space) brakes. Touches
// over the interface never steer.
class SteeringPanelScript : public Behaviour {
public:
    // Takes the brake button's parts and the screen's steering areas.
    void Start() override;
    // Reads keys and touches into the car's steering and brake.
    void Update() override;

    // A steering finger at a screen position (pixels, y up) in a phase.
    void HandleTouch(glm::vec2 position, TouchPhase phase);
    // A finger on the brake button in a phase.
    void HandleTouchBreak(TouchPhase phase);

    // The brake button; set on the scene object.
    Ref<GameObject> breakButton;
    // The brake button's rectangle, background and icon (its first child's image).
    Ref<RectTransform> breakButtonTransform;
    Ref<Image> breakButtonBackground;
    Ref<Image> breakButtonImage;
    // The last touch over the interface in the brake button's local coordinates.
    glm::vec2 breakButtonTouchVector{0.0f};
    // Screen x that parts left from right steering.
    float centralBorderPoint = 0;
    // Screen y below which a finger steers (the top quarter does not).
    float widthThreshold = 0;
    // Brake button colours: pressed and released backgrounds, pressed and released icons.
    Color activeBreakBackground = Color::FromBytes(255, 0, 0, 20);
    Color inactiveBreakBackground = Color::FromBytes(255, 255, 255, 20);
    Color activeBreak = Color::FromBytes(255, 115, 115, 100);
    Color inactiveBreak = Color::FromBytes(255, 255, 255, 100);
};
