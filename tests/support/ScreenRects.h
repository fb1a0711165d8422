#pragma once
// Where interface elements show on the screen, as a player sees them: for tests of layouts at several screen
// shapes.
#include <optional>

#include "platform/math/Rect.h"

class GameObject;
class Text;

namespace ScreenRects {
// The object's rectangle on the screen (pixels, y up) cut by the masks above it, or nothing when the object
// is inactive, faded out by its canvas groups or masked away.
std::optional<Rect> Seen(const GameObject& object);
// The rectangle of a label's glyphs on the screen (its box is often wider than its words), seen as above;
// nothing for an empty label.
std::optional<Rect> Ink(Text& text);
} // namespace ScreenRects
