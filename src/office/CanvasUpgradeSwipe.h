#pragma once
#include "office/CanvasSwipe.h"

// The swipe detector of the room upgrade screen; its `canvasScript` is that screen.
class CanvasUpgradeSwipe : public CanvasSwipe {};
