#pragma once
// Small builders of the office panels' interface pieces, in the office's colours.

#include <string>

#include <glm/vec2.hpp>

#include "content/office/OfficeUi.h"
#include "platform/math/Color.h"
#include "platform/text/TextAnchor.h"

class Button;
class FillBar;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

namespace OfficeWidgets {
// The office's palette, shared with its other screens.
inline const Color kInk = OfficeUi::kInk;
inline const Color kMuted = Color::FromBytes(126, 136, 158);
inline const Color kPaper = OfficeUi::kCream;
inline const Color kOrange = OfficeUi::kOrange;
inline const Color kGreen = OfficeUi::kGreen;
inline const Color kRed = OfficeUi::kRed;
inline const Color kNavy = OfficeUi::kNavy;
inline const Color kBlue = Color::FromBytes(63, 169, 245);
inline const Color kYellow = Color::FromBytes(255, 194, 51);

// A rectangle under `parent` with one anchor point, a pivot, a position from the anchor and a size.
inline constexpr auto& Box = UiParts::Area;
// A rectangle hanging from its parent's top edge, `top` units down, centred.
RectTransform& Top(const std::string& name, Transform& parent, float top, glm::vec2 size, float x = 0);
// A rectangle that fills its parent.
using UiParts::Fill;
// An image of a registered picture; it catches no pointers unless asked.
Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced = false,
               bool catchesPointers = false);
// The office's bold labels that wrap and shrink to fit; the localized one follows language changes.
using OfficeUi::Label;
using OfficeUi::LocalizedLabel;
// A pressable button with the button picture in `color`, an optional icon and an optional localized label.
Button& MakeButton(RectTransform& rt, Color color, const std::string& icon = "", const std::string& key = "",
                   int fontSize = 56);
// A pressable button with the icon above a localized label, for narrow buttons.
Button& MakeStackedButton(RectTransform& rt, Color color, const std::string& icon, const std::string& key,
                          int fontSize = 40);
// A horizontal bar: a dark frame, a mask and a fill image that slides inside it. Returns the fill's FillBar.
FillBar& MakeBar(RectTransform& frame, Color fill);
} // namespace OfficeWidgets
