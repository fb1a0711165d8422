/*
 * Refuses, by throwing on attach, an object whose transform is not a RectTransform to clip to.
 */
#include "platform/ui/RectMask2D.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void RectMask2D::OnAttached() {
    if (!dynamic_cast<RectTransform*>(&transform()))
        throw std::logic_error("RectMask2D: \"" + name() + "\" has no RectTransform");
}
