#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/text/TextAnchor.h"
#include "platform/ui/Text.h"

class Image;
class RectTransform;
class Transform;

// The basic pieces every interface builder places: rectangles, pictures from the game's sprites and bold
// labels. Each screen keeps its own colours and composite widgets on top of these.
namespace UiParts {
// A rectangle under `parent` with its own anchors, pivot, position and size.
RectTransform& Rect(const std::string& name, Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A rectangle under `parent` anchored at one point.
RectTransform& Area(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size);
// A rectangle that fills its parent.
RectTransform& Fill(const std::string& name, Transform& parent);
// A picture from the game's sprites ("Sprites/Panel", "Icons/coin") on the rectangle, tinted; sliced for
// panels and buttons.
Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced = false);
// A label on the rectangle that never catches touches; it wraps inside its rectangle, or stays on one line
// that may run out of it.
Text& Label(RectTransform& rt, const std::string& text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Bold,
            bool wrap = true);
// A bold label that wraps inside its rectangle (or stays on one line) and shrinks, down to minSize, until it
// fits.
Text& FittedLabel(RectTransform& rt, const std::string& text, int size, int minSize, Color color,
                  TextAnchor alignment = TextAnchor::MiddleCenter, bool wrap = true);
// Makes the label on the rectangle show the text of a localization key and follow language changes.
void Localize(RectTransform& rt, const std::string& key);
} // namespace UiParts
