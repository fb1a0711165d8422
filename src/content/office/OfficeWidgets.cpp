/*
 * Assembles buttons and bars out of child rectangles and pictures, with offsets computed from the
 * size of the rectangle passed in. The caller places that rectangle first; the makers read its
 * sizeDelta, which equals its real size when its anchors meet in one point. MakeStackedButton
 * starts from a bare MakeButton and adds its own icon and text, while MakeBar nests a fill in a
 * mask and returns the component on the fill.
 */
#include "content/office/OfficeWidgets.h"

#include "office/FillBar.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace OfficeWidgets {

RectTransform& Top(const std::string& name, Transform& parent, float top, glm::vec2 size, float x) {
    return Box(name, parent, {0.5f, 1}, {0.5f, 1}, {x, -top}, size);
}

Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced, bool catchesPointers) {
    Image& image = UiParts::Picture(rt, sprite, color, sliced);
    // Set on each picture explicitly, so an icon laid over a button does not take the button's
    // clicks.
    image.SetRaycastTarget(catchesPointers);
    return image;
}

Button& MakeButton(RectTransform& rt, Color color, const std::string& icon, const std::string& key,
                   int fontSize) {
    Image& back = Picture(rt, "Sprites/Button", color, true, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&back);
    const glm::vec2 size = rt.sizeDelta();
    if (!icon.empty()) {
        const float side = std::min(size.y * 0.55f, 110.0f);
        // For a labelled 400 x 170 button, side is 93.5 and x is -117.25, so the icon starts 36
        // units from the left edge. Without a label it is centred.
        const float x = key.empty() ? 0 : -size.x / 2 + side * 0.5f + 36;
        RectTransform& iconRect = Box("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 6}, {side, side});
        Picture(iconRect, "Icons/" + icon, Color::white);
    }
    if (!key.empty()) {
        // For that same button the inset is 143.5 and the text 226.5 wide, which leaves 29 units
        // between icon and text and 15 at the right.
        const float inset = icon.empty() ? 30 : std::min(size.y * 0.55f, 110.0f) + 50;
        RectTransform& text =
            Box("Text", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {inset / 2, 6}, {size.x - inset - 30, size.y - 30});
        LocalizedLabel(text, key, fontSize, Color::white, TextAnchor::MiddleCenter);
    }
    return button;
}

Button& MakeStackedButton(RectTransform& rt, Color color, const std::string& icon, const std::string& key,
                          int fontSize) {
    Button& button = MakeButton(rt, color);
    const glm::vec2 size = rt.sizeDelta();
    const float side = size.y * 0.42f;
    RectTransform& iconRect = Box("Icon", rt, {0.5f, 1}, {0.5f, 1}, {0, -16}, {side, side});
    Picture(iconRect, "Icons/" + icon, Color::white);
    // At height 200 the icon is 84 and the text 72; the 44 is 16 above, 22 below and 6 between
    // them.
    RectTransform& text = Box("Text", rt, {0.5f, 0}, {0.5f, 0}, {0, 22}, {size.x - 30, size.y - side - 44});
    LocalizedLabel(text, key, fontSize, Color::white, TextAnchor::MiddleCenter);
    return button;
}

FillBar& MakeBar(RectTransform& frame, Color fill) {
    Picture(frame, "Sprites/BarFrame", Color::white, true);
    const glm::vec2 size = frame.sizeDelta();
    const float inset = 8;
    // The fill slides inside the mask: at x = 0 it is fully shown, a whole width to the left it is hidden.
    RectTransform& mask =
        Box("Mask", frame, {0, 0.5f}, {0, 0.5f}, {inset, 0}, {size.x - 2 * inset, size.y - 2 * inset});
    mask.gameObject().AddComponent<RectMask2D>();
    // As large as the mask, so a shift by one width empties the bar: an 888 x 60 frame gives both
    // 872 x 44.
    RectTransform& fillRect = Box("Fill", mask, {0, 0.5f}, {0, 0.5f}, {0, 0}, mask.sizeDelta());
    Picture(fillRect, "Sprites/BarFill", fill, true);
    return fillRect.gameObject().AddComponent<FillBar>();
}

} // namespace OfficeWidgets
