#pragma once
#include "office/CanvasSwipe.h"

// The swipe detector of the garage; its `canvasScript` is that screen.
class CanvasGarageSwipe : public CanvasSwipe {};
