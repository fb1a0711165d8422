/*
 * Checks on attachment that the object's transform is a RectTransform, which is what lets
 * rectTransform() use an unchecked static_cast later on.
 */
#include "platform/ui/Graphic.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void Graphic::OnAttached() {
    if (!dynamic_cast<RectTransform*>(&transform()))
        throw std::logic_error(
            "Graphic: \"" + name() +
            "\" has no RectTransform; create it with GameObject::CreateWith<RectTransform>");
}

RectTransform& Graphic::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}
