/*
 * Keeps each canvas registered with the interface system while it is attached, and works out its
 * place among other canvases by walking up the parents.
 */
#include "platform/ui/Canvas.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

void Canvas::OnAttached() {
    // Refusing any other transform here is what makes the unchecked cast in rectTransform() valid.
    if (!dynamic_cast<RectTransform*>(&transform()))
        throw std::logic_error(
            "Canvas: \"" + name() +
            "\" has no RectTransform; create it with GameObject::CreateWith<RectTransform>");
    UiSystem::Get().Register(*this);
}

void Canvas::OnDetached() {
    UiSystem::Get().Unregister(*this);
}

RectTransform& Canvas::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

float Canvas::scaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    // An enabled scaler on the root wins over the stored factor; a factor set on a nested canvas
    // has no effect on the result.
    if (const CanvasScaler* scaler = root.GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(UiSystem::Get().screenSize());
    return root.scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top and overwrites root at each canvas found, so the outermost one
    // wins.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Get().Rebuild();
}
