#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/ui/UiParts.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;

// Small builders for the office screens (1080 x 1920 reference canvas), so every panel shares one look.
namespace OfficeUi {
// The office colours.
inline const Color kInk = Color::FromBytes(46, 52, 74);
inline const Color kCream = Color::FromBytes(255, 249, 238);
inline const Color kNavy = Color::FromBytes(38, 58, 96);
inline const Color kOrange = Color::FromBytes(255, 128, 48);
inline const Color kGreen = Color::FromBytes(64, 186, 96);
inline const Color kRed = Color::FromBytes(232, 74, 62);
inline const Color kMuted = Color::FromBytes(138, 166, 198);

// Rectangles and pictures, as on every screen.
using UiParts::Area;
using UiParts::Fill;
using UiParts::Picture;
// A bold label that lets touches through.
Text& Label(RectTransform& rt, const std::string& text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A label that shows a localization key and follows the language.
Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, Color color,
                     TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a label (a localization key, or none) and an optional icon; `onClick` runs on a click.
Button& TextButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, const std::string& key, const std::function<void()>& onClick,
                   const std::string& icon = "");
// A round icon button.
Button& IconButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, float size,
                   Color color, const std::string& icon, const std::function<void()>& onClick);
// A full-screen office panel: a backdrop over the whole screen, a card with a title (a localization key)
// and a close button ("Close") at its top right, with a canvas group and the panel animator. Starts
// inactive. The card, where the content goes, is the child "Card".
GameObject& Panel(Transform& root, const std::string& name, const std::string& titleKey,
                  const std::function<void()>& onClose);
} // namespace OfficeUi
