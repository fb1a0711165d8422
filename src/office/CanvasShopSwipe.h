#pragma once
#include "office/CanvasSwipe.h"

// The swipe detector of the shop; its `canvasScript` is that screen.
class CanvasShopSwipe : public CanvasSwipe {};
