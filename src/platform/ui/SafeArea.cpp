#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"

SafeArea& SafeArea::Add(RectTransform& rect, Mode mode) {
    auto& area = rect.gameObject().AddComponent<SafeArea>();
    area.mode = mode;
    area.Apply();
    return area;
}

void SafeArea::Fractions(glm::vec2& min, glm::vec2& max) {
    min = {0, 0};
    max = {1, 1};
    float width = static_cast<float>(Screen::width());
    float height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0) return;
    Rect area = Screen::safeArea();
    // An area outside the screen, or an empty one, is a fault of the platform: the whole screen is used.
    glm::vec2 lo = glm::clamp(area.min() / glm::vec2(width, height), glm::vec2(0), glm::vec2(1));
    glm::vec2 hi = glm::clamp(area.max() / glm::vec2(width, height), glm::vec2(0), glm::vec2(1));
    if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return;
    min = lo;
    max = hi;
}

void SafeArea::Awake() {
    Apply();
}

void SafeArea::Update() {
    Apply();
}

void SafeArea::Apply() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    glm::vec2 min, max;
    Fractions(min, max);
    glm::vec2 anchorMin = min, anchorMax = max;
    if (mode == Mode::Bleed) {
        // The screen's corners in the coordinates of the safe area the parent spans.
        glm::vec2 span = max - min;
        anchorMin = -min / span;
        anchorMax = (glm::vec2(1) - min) / span;
    }
    if (rect->anchorMin() != anchorMin || rect->anchorMax() != anchorMax)
        rect->SetAnchors(anchorMin, anchorMax);
    if (rect->sizeDelta() != glm::vec2(0) || rect->anchoredPosition() != glm::vec2(0)) {
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}
