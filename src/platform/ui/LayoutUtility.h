#pragma once

class RectTransform;

// The sizes layout groups and size fitters read from an object: a layout element's override, else the
// object's own layout group, else the largest of its graphics' natural sizes.
namespace LayoutUtility {
// Preferred width in interface units.
float GetPreferredWidth(RectTransform& rect);
// Preferred height in interface units (texts measured at their current width).
float GetPreferredHeight(RectTransform& rect);
// Share of spare height the object takes.
float GetFlexibleHeight(RectTransform& rect);
// Whether layout groups leave the object alone.
bool IgnoresLayout(RectTransform& rect);
} // namespace LayoutUtility
