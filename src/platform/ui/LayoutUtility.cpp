/*
 * Answers size queries by falling through sources in a fixed order, stopping at the first that
 * applies: an enabled LayoutElement with a non-negative value, an enabled VerticalLayoutGroup,
 * then the enabled graphics. An object with none of these has size 0.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace LayoutUtility {

namespace {
// A disabled element counts as absent, so switching it off also drops its flexible height and its
// ignore flag.
LayoutElement* Element(RectTransform& rect) {
    auto* element = rect.gameObject().GetComponent<LayoutElement>();
    return element && element->enabled() ? element : nullptr;
}
} // namespace

float GetPreferredWidth(RectTransform& rect) {
    // An override of 0 is valid and wins; only negative values fall through.
    if (auto* e = Element(rect); e && e->preferredWidth() >= 0) return e->preferredWidth();
    if (auto* group = rect.gameObject().GetComponent<VerticalLayoutGroup>(); group && group->enabled())
        return group->preferredWidth();
    float width = 0;
    // Graphics on one object overlap, so the widest counts, not the sum: 40 and 60 give 60.
    for (Graphic* g : rect.gameObject().GetComponents<Graphic>())
        if (g->enabled()) width = std::max(width, g->preferredWidth());
    return width;
}

float GetPreferredHeight(RectTransform& rect) {
    if (auto* e = Element(rect); e && e->preferredHeight() >= 0) return e->preferredHeight();
    if (auto* group = rect.gameObject().GetComponent<VerticalLayoutGroup>(); group && group->enabled())
        return group->preferredHeight();
    float height = 0;
    for (Graphic* g : rect.gameObject().GetComponents<Graphic>())
        if (g->enabled()) height = std::max(height, g->preferredHeight());
    return height;
}

float GetFlexibleHeight(RectTransform& rect) {
    auto* e = Element(rect);
    return e ? e->flexibleHeight() : 0;
}

bool IgnoresLayout(RectTransform& rect) {
    auto* e = Element(rect);
    return e && e->ignoreLayout();
}

} // namespace LayoutUtility
