#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RectTransform;

// An animated fill bar: the fill image slides inside the bar's masking frame, fully out of sight at the
// minimum and fully shown at the maximum. It can jump to a value or glide to it, fast when far and slowing
// as it arrives.
class FillBar : public Behaviour {
public:
    // Takes the image's rectangle and its size.
    void Awake() override;
    // Glides toward the target while moving.
    void Update() override;

    // Shows cur of min..max at once on a horizontal bar.
    void SetFilling(float cur, float min, float max);
    // Shows cur of min..max at once on a vertical bar.
    void SetFillingVertical(float cur, float min, float max);
    // Glides to cur of min..max on a horizontal bar.
    void StartMove(float cur, float min, float max);
    // Shows the horizontal bar empty at once.
    void ResetPosition();

    // The rectangle of the fill image, and its width and height.
    Ref<RectTransform> rt;
    float sizex = 0;
    float sizey = 0;
    // Glide speed factor and the distance at which the glide stops.
    float speed = 20;
    float threshold = 1;
    // Whether the bar glides, the distance left, and the target local position.
    bool moving = false;
    float dist = 0;
    glm::vec3 newPos{0.0f};

private:
    glm::vec3 HorizontalTarget(float cur, float min, float max) const;
};
