/*
 * Caps a stretched rectangle's width by giving it a negative width offset, checked again each
 * frame.
 */
#include "content/ui/ColumnWidth.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void ColumnWidth::Start() {
    Fit();
}

void ColumnWidth::LateUpdate() {
    Fit();
}

void ColumnWidth::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!parent) return;
    // A parent 1600 wide leaves 360 to spare, so an offset of -360 gives 1240; narrower parents
    // give 0.
    const float spare = std::max(0.0f, parent->rect().width - maxWidth);
    const glm::vec2 size = rect->sizeDelta();
    if (size.x != -spare) rect->SetSizeDelta({-spare, size.y});
}
