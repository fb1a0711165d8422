#pragma once
#include "office/CanvasSwipe.h"

// The swipe detector of the mission board; its `canvasScript` is the board.
class CanvasMissionSwipe : public CanvasSwipe {};
