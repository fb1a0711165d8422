#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "content/ui/UiParts.h"
#include "platform/math/Color.h"
#include "platform/text/TextAnchor.h"

class AudioSource;
class Button;
class ButtonPushScript;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// Small builders of the interface pieces the race screen, its tutorial and the message box are made of: a
// rectangle placed by one anchor, a picture, a label, a sinking button and a window card. The look (colours,
// rounded cards, a bold rounded font) is the game's own.
namespace ScreenParts {
// The game's interface colours.
inline const Color kInk = Color::FromBytes(58, 46, 57);
inline const Color kCream = Color::FromBytes(255, 248, 236);
inline const Color kOrange = Color::FromBytes(255, 122, 47);
inline const Color kGreen = Color::FromBytes(61, 190, 90);
inline const Color kRed = Color::FromBytes(229, 83, 61);
inline const Color kBlue = Color::FromBytes(66, 133, 224);

// Rectangles, pictures and fitted labels, as on every screen.
using UiParts::Area;
using UiParts::Fill;
using UiParts::FittedLabel;
using UiParts::Picture;
// A bold label on the rectangle that never catches touches and stays on one line.
Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment);
// A fitted label that shows the text of a localization key (line breaks included) and follows language
// changes.
Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, int minSize, Color color,
                     TextAnchor alignment);
// A sound source on the object that waits to be played.
AudioSource& Sound(GameObject& object, const char* clip);

// A button that sinks while pressed, with its label (and an optional icon on its left).
struct PushButton {
    GameObject* object = nullptr;
    Button* button = nullptr;
    ButtonPushScript* push = nullptr;
    Text* label = nullptr;
};
// A coloured button of the given size with a label that fits on one line, showing the text of a
// localization key (or nothing, for a label its owner writes); icon is an "Icons/..." name or empty.
PushButton MakeButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, Color color, const std::string& key, const std::string& icon = "");

// A window over the whole screen: a dimmed backdrop and a cream card in the middle. The card is the child
// "Panel" (animations scale it); its title (a localization key), when given, sits at its top.
GameObject& Window(Transform& root, const std::string& name, const std::string& titleKey, Color accent,
                   glm::vec2 cardSize, float cardY = 0);
} // namespace ScreenParts
