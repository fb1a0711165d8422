#pragma once
#include "platform/core/Component.h"

class RectTransform;

// The root of an interface drawn over the 3D scene in screen space. A root canvas covers the screen (its
// rectangle is the screen divided by its scale factor); canvases nested in it draw as part of it unless they
// override the sorting. Canvases draw in order of their sorting order, then of the hierarchy; within a
// canvas, children draw after (over) their parents and later siblings over earlier ones.
class Canvas : public Component {
public:
    // Draw order among canvases: higher draws on top.
    int sortingOrder() const { return sortingOrder_; }
    // Sets the draw order among canvases.
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // For a nested canvas: whether it is sorted on its own by its sorting order instead of drawing in place.
    bool overrideSorting() const { return overrideSorting_; }
    // Makes a nested canvas sort on its own (or draw in place again).
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Interface units to screen pixels (set by the canvas scaler; 1 without one).
    float scaleFactor() const;
    // Sets the scale factor used when there is no canvas scaler.
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    // Whether no canvas lies above this one in the hierarchy.
    bool isRootCanvas() const;
    // The root canvas this canvas belongs to (itself for a root).
    Canvas& rootCanvas();
    // The canvas's rectangle transform.
    RectTransform& rectTransform() const;

    // Lays out every canvas and rebuilds what is drawn now, instead of after this frame's late update.
    static void ForceUpdateCanvases();

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
};
