#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/ui/UiParts.h"
#include "platform/math/Color.h"
#include "platform/text/TextAnchor.h"

class AnimatorController;
class BuyUpgradeButton;
class Button;
class FillBar;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class UpgradePreviewScript;

// The pieces the office's full-screen panels are built from, in one look: a warm page with a header bar,
// cream cards, green buy buttons, value bars, arrows and sliding pictures. Sizes are in the 1080 × 1920
// reference units of a portrait phone.
namespace PanelKit {
// Ink of texts on cards, their muted grey, and the accents.
extern const Color kInk, kMuted, kOrange, kGreen, kRed, kYellow, kBlue, kCream, kPage;

// A rectangle placed in its parent.
inline constexpr auto& Box = UiParts::Rect;
// A rectangle hanging from the top centre of its parent.
RectTransform& Top(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size);
// A rectangle filling its parent, and an image of a registered picture ("Sprites/Panel", "Icons/car").
using UiParts::Fill;
using UiParts::Picture;
// A bold or regular label that fits itself into its rectangle.
Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment,
            bool bold = true);
// A label showing the localized text of `key`, following language changes.
Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, Color color, TextAnchor alignment,
                     bool bold = true);

// The parts of a full-screen panel.
struct Panel {
    GameObject* root = nullptr;    // the panel's canvas, with its "UICanvasShow"/"UICanvasHide" animator
    RectTransform* page = nullptr; // where the content goes, below the header
    Button* closeButton = nullptr; // the round button in the header's corner
    Text* money = nullptr;         // the money amount in the header (null without one)
};
// A full-screen panel under `parent` (the office's canvas), or a canvas of its own without one: the page
// background, the header bar with a localized
// title and a close button, optionally the player's money beside the title.
Panel MakePanel(Transform* parent, const std::string& name, const std::string& titleKey,
                const std::string& icon, bool withMoney);
// The panels' animator controller: "UICanvasShow" fades and lifts the page in, "UICanvasHide" fades it out.
std::shared_ptr<const AnimatorController> PanelAnimations();

// A cream card with a soft shadow, hanging from the top of the page.
RectTransform& Card(Transform& page, const std::string& name, float top, float height);
// A wide button of the given colour with a label; its face is the button's target graphic.
Button& MakeButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                   Color color, Text** label = nullptr);
// Turns a button made by MakeButton into a buy button: green face, sinking price and coin, the red
// disabled look, and the money notice.
BuyUpgradeButton& MakeBuyButton(Button& button, Text& price, Image& coin, GameObject& needMoreGold);
// A round arrow button at the side of a picture, pointing left (dir -1) or right (dir 1).
Button& Arrow(Transform& parent, const std::string& name, int dir, glm::vec2 position);

// A value bar: caption at the left, value at the right, the bar below; returns the bar's fill.
FillBar& ValueRow(Transform& parent, const std::string& name, const std::string& captionKey, float top,
                  Color color, Text** value);

// The two sliding pictures of a paged panel inside a masked frame; `placeholder` is shown until a real
// picture arrives.
struct Previews {
    RectTransform* frame = nullptr;
    UpgradePreviewScript* current = nullptr;
    UpgradePreviewScript* previous = nullptr;
};
Previews MakePreviews(Transform& parent, glm::vec2 position, glm::vec2 size, const std::string& placeholder,
                      Color back);
// The object the page dots hang from, placed so that the dot row (at −950 under its parent) lands at
// `dotsTop` below the top of the page.
RectTransform& DotsParent(Transform& page, float dotsTop);
} // namespace PanelKit
