#pragma once
// Where the game's own canvases stand in the drawing order: a higher order is drawn later, over the lower
// ones, and takes touches first. The performance overlay (F3) is no canvas: it is drawn after every canvas,
// over all of these.

namespace SortingOrders {
// A panel built on a canvas of its own (outside the office interface): over a scene's main screens.
constexpr int kPanel = 10;
// The loading overlay: over every scene's canvases while a scene loads.
constexpr int kLoadingOverlay = 1000;
// A rewarded ad covers the whole game, the loading overlay included, as a phone's ad player does, so that its
// close button can always be seen and reached.
constexpr int kAd = 2000;
} // namespace SortingOrders
