#include "support/ScreenRects.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ScreenRects {
namespace {
std::optional<Rect> Clipped(const GameObject& object, Rect rect) {
    if (!object.activeInHierarchy() || CanvasGroup::Effective(object).alpha < 0.01f) return std::nullopt;
    for (Transform* up = object.transform().parent(); up; up = up->parent()) {
        const RectMask2D* mask = up->gameObject().GetComponent<RectMask2D>();
        if (mask && mask->enabled())
            rect = Rect::Intersect(rect, static_cast<RectTransform*>(up)->worldRect());
    }
    if (rect.empty()) return std::nullopt;
    return rect;
}
} // namespace

std::optional<Rect> Seen(const GameObject& object) {
    return Clipped(object, static_cast<const RectTransform&>(object.transform()).worldRect());
}

std::optional<Rect> Ink(Text& text) {
    if (text.text().empty()) return std::nullopt;
    const TextLayoutResult& layout = text.layout();
    if (layout.quads.empty()) return std::nullopt;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& quad : layout.quads) {
        lo = glm::min(lo, quad.min);
        hi = glm::max(hi, quad.max);
    }
    const Rect box = text.rectTransform().rect();
    const float units = text.unitsPerPixel();
    const glm::vec2 a(text.transform().TransformPoint(glm::vec3(box.min() + lo * units, 0)));
    const glm::vec2 b(text.transform().TransformPoint(glm::vec3(box.min() + hi * units, 0)));
    return Clipped(text.gameObject(), Rect::MinMax(glm::min(a, b), glm::max(a, b)));
}
} // namespace ScreenRects
