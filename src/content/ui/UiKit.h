#pragma once
// The interface kit every screen is built from: boxes, pictures, labels (bold or regular, wrapping or on one
// line, shrinking to fit), localized labels, buttons, cards, windows, panels and bars, in the look of
// Theme.h. Sizes are in the 1080 x 1920 reference units of a portrait phone.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "content/ui/Theme.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/text/TextAnchor.h"
#include "platform/ui/Text.h"

class AudioSource;
class BuyUpgradeButton;
class Button;
class ButtonPushScript;
class FillBar;
class GameObject;
class Image;
class RectTransform;
class Transform;
class UpgradePreviewScript;

namespace UiKit {
using namespace Theme;

// A click action that calls an operation of `target` while the target lives (nothing once it is gone).
template <class T> std::function<void()> Call(T& target, void (T::*operation)()) {
    Ref<T> ref = &target;
    return [ref, operation] {
        if (ref) (ref.get()->*operation)();
    };
}

// ---- Boxes ----

// A rectangle under `parent` anchored at one point, with its pivot, position from the anchor and size.
RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot,
                   glm::vec2 position, glm::vec2 size);
// A rectangle under `parent` between two anchors, with its pivot, position and size (added to the anchors'
// span).
RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A rectangle centred at a position from its parent's centre.
RectTransform& Centered(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size);
// A rectangle hanging from the top centre of its parent (position {x, -top}).
RectTransform& Top(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size);
// A rectangle whose top-left corner sits at a position from its parent's top-left corner ({left, -top}).
RectTransform& TopLeft(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size);
// A rectangle that fills its parent.
RectTransform& Fill(const std::string& name, Transform& parent);
// The root of a screen's content under a full-screen canvas, kept to the screen's safe area.
RectTransform& SafeRoot(Transform& canvas);
// Keeps every screen that fills the canvas (each a child stretched over it) inside the safe area.
void KeepInSafeArea(Transform& canvas);
// A shade over the whole screen, reaching past the safe area its layer spans; it takes every touch.
Image& Shade(RectTransform& layer, Color color);

// ---- Pictures ----

// A picture from the game's sprites ("Sprites/Panel", "Icons/coin") on the rectangle, tinted, sliced for
// cards and buttons; it catches touches.
Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced = false);
// The same picture letting touches through to what lies beneath it.
Image& Decoration(RectTransform& rt, const std::string& sprite, Color color, bool sliced = false);

// ---- Labels ----

// How a label sets its text: bold or regular, wrapping inside its rectangle or on one line that may run out
// of it, and shrinking (down to `minSize`, by default half its size) until it fits.
struct LabelStyle {
    bool bold = true;
    bool wrap = true;
    bool fit = true;
    int minSize = 0;
};
// A label on the rectangle that never catches touches.
Text& Label(RectTransform& rt, const std::string& text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, LabelStyle style = {});
// A label that shows the text of a localization key (line breaks included) and follows language changes.
Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, Color color,
                     TextAnchor alignment = TextAnchor::MiddleCenter, LabelStyle style = {});

// ---- Buttons ----

// Makes the rectangle a button with the button picture in `color` as its face.
Button& ButtonFace(RectTransform& rt, Color color);
// A button on the rectangle with an optional icon ("close", without "Icons/") and an optional localized
// label ("Label") on one line; the font follows the button's height unless `fontSize` is given.
Button& TextButton(RectTransform& rt, Color color, const std::string& icon = "", const std::string& key = "",
                   int fontSize = 0);
// The same button placed under `parent` at one anchor, with what a click does.
Button& TextButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, const std::string& key, const std::function<void()>& onClick,
                   const std::string& icon = "");
// A narrow button with its icon above its localized label.
Button& StackedButton(RectTransform& rt, Color color, const std::string& icon, const std::string& key,
                      int fontSize = 40);
// A round icon button.
Button& IconButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   float size, Color color, const std::string& icon, const std::function<void()>& onClick);
// A wide button hanging from the top of `parent` with a label its owner writes (`label`, when given).
Button& WideButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                   Color color, Text** label = nullptr);
// A buy button hanging from the top of `parent`: the price beside a coin on the green face (both sink while
// pressed; the red look when the money does not cover it) and, at `noticePosition`, the money notice.
struct PriceButton {
    Button* button = nullptr;        // the button itself, for what a click does
    Text* price = nullptr;           // the price its owner writes
    BuyUpgradeButton* buy = nullptr; // its looks: buyable, pressed, not affordable
};
PriceButton MakePriceButton(Transform& parent, const std::string& name, glm::vec2 position,
                            glm::vec2 noticePosition, glm::vec2 noticeSize, int noticeFontSize);
// A round arrow button at the side of a picture, pointing left (dir -1) or right (dir 1).
Button& ArrowButton(Transform& parent, const std::string& name, int dir, glm::vec2 position);

// A button that sinks while pressed, with its label (and an optional icon on its left).
struct PushButton {
    GameObject* object = nullptr;     // the button's object
    Button* button = nullptr;         // the button, for what a click does
    ButtonPushScript* push = nullptr; // its sinking face
    Text* label = nullptr;            // its label
};
// A coloured sinking button with a one-line label of a localization key (or nothing, for a label its owner
// writes); icon is an "Icons/..." name or empty.
PushButton SinkingButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, Color color, const std::string& key, const std::string& icon = "");

// ---- Cards, windows and panels ----

// A cream card with a soft shadow, spanning its page and hanging `top` units from the page's top.
RectTransform& Card(Transform& page, const std::string& name, float top, float height);
// A window over the whole screen: a dimmed backdrop that takes every touch and a cream card in the middle,
// the child "Panel" (animations scale it); its title (a localization key), when given, sits at its top in
// `accent`.
GameObject& Window(Transform& root, const std::string& name, const std::string& titleKey, Color accent,
                   glm::vec2 cardSize, float cardY = 0);
// An office panel over the whole screen: a backdrop, a card (the child "Card", where the content goes) with
// a title (a localization key) and a close button ("Close") at its top right, with a canvas group and the
// panel animator. Starts inactive. The card is as tall as its content needs.
GameObject& Panel(Transform& root, const std::string& name, const std::string& titleKey,
                  const std::function<void()>& onClose, float cardHeight = 1560);
// A layer over the whole screen with a message (a localization key), shown while something is on its way;
// it takes every touch meanwhile. Starts inactive.
GameObject& WaitLayer(Transform& root, const std::string& name, const std::string& key,
                      const std::string& icon = "");

// The parts of a full-screen page panel.
struct PagePanel {
    GameObject* root = nullptr;    // the panel's canvas, with its "UICanvasShow"/"UICanvasHide" animator
    RectTransform* page = nullptr; // where the content goes, below the header
    Button* closeButton = nullptr; // the round button in the header's corner
    Text* money = nullptr;         // the money amount in the header (null without one)
};
// A full-screen page panel under `parent` (the office's canvas), or a canvas of its own without one: the page
// background, the header bar with an icon, a localized title and a close button, optionally the player's
// money beside the title.
PagePanel MakePagePanel(Transform* parent, const std::string& name, const std::string& titleKey,
                        const std::string& icon, bool withMoney);

// ---- Bars ----

// A horizontal bar on the frame: the bar picture, a mask and a fill image in `fill` that slides inside it
// (fully shown at the top of its range, a whole width to the left at the bottom). Returns the fill's bar.
FillBar& Bar(RectTransform& frame, Color fill, Color frameColor = Color::white, float inset = kBarInset);
// A bar round at both ends however little it is filled: the fill slides in behind a mask from under a round
// cap at its start; `vertical` bars fill from the bottom. It starts empty. Returns the fill's bar.
FillBar& RoundedBar(RectTransform& frame, Color fill, bool vertical = false);
// A value row hanging `top` units from its parent's top: a caption (a localization key) at the left, a value
// at the right (`value`, when given) and the bar below; returns the bar's fill.
FillBar& ValueRow(Transform& parent, const std::string& name, const std::string& captionKey, float top,
                  Color color, Text** value);

// ---- Paged pictures ----

// The two sliding pictures of a paged panel inside a masked frame; `placeholder` is shown until a real
// picture arrives.
struct Previews {
    RectTransform* frame = nullptr;           // the masked frame, where the arrows go
    UpgradePreviewScript* current = nullptr;  // the picture shown
    UpgradePreviewScript* previous = nullptr; // the picture sliding out
};
Previews MakePreviews(Transform& parent, glm::vec2 position, glm::vec2 size, const std::string& placeholder,
                      Color back);
// The object the page dots hang from, placed so that the dot row (at −950 under its parent) lands at
// `dotsTop` below the top of the page.
RectTransform& DotsParent(Transform& page, float dotsTop);

// ---- Sounds ----

// A sound source on the object that waits to be played.
AudioSource& Sound(GameObject& object, const char* clip, bool loop = false);
} // namespace UiKit
