/*
 * Shows a value by shifting the fill image by its own size, which Awake must have read first. The
 * SetFilling methods and ResetPosition jump and cancel a glide; StartMove only sets the target,
 * and Update covers the distance frame by frame.
 */
#include "office/FillBar.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Vec.h"
#include "platform/ui/RectTransform.h"

void FillBar::Awake() {
    rt = dynamic_cast<RectTransform*>(&transform());
    if (rt) {
        sizex = rt->size().x;
        sizey = rt->size().y;
    }
}

// With a width of 200, 5 of 0..10 gives -(200 - 100) = -100, so half the image shows. max must
// differ from min, as their difference is the divisor.
glm::vec3 FillBar::HorizontalTarget(float cur, float min, float max) const {
    // The image is moved, not resized: at max it sits at x = 0, at min a whole width to the left.
    float x = -(sizex - (cur - min) * sizex / (max - min));
    return {x, 0, transform().localPosition().z};
}

void FillBar::SetFilling(float cur, float min, float max) {
    moving = false;
    transform().SetLocalPosition(HorizontalTarget(cur, min, max));
}

void FillBar::SetFillingVertical(float cur, float min, float max) {
    moving = false;
    float y = -(sizey - (cur - min) * sizey / (max - min));
    transform().SetLocalPosition({0, y, transform().localPosition().z});
}

void FillBar::StartMove(float cur, float min, float max) {
    newPos = HorizontalTarget(cur, min, max);
    dist = Vec::Distance(transform().localPosition(), newPos);
    moving = true;
}

void FillBar::ResetPosition() {
    moving = false;
    transform().SetLocalPosition({-sizex, 0, transform().localPosition().z});
}

void FillBar::Update() {
    if (!moving) return;
    glm::vec3 position = transform().localPosition();
    dist = Vec::Distance(position, newPos);
    // At speed 20 a distance of 100 gives 400 units per second, a distance of 1 only 40.
    position = Vec::MoveTowards(position, newPos, Time::deltaTime() * std::sqrt(4 * dist) * speed);
    transform().SetLocalPosition(position);
    if (Vec::Distance(position, newPos) < threshold) moving = false;
}
