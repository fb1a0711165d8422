/*
 * Builds the office's labels, buttons and panels out of plain rectangles and pictures. Text passes
 * from LocalizedLabel through Label to the shared fitting helper, and Panel puts its title and
 * close button together from LocalizedLabel and IconButton. Callers get back a reference to the
 * finished part and can adjust it further.
 */
#include "content/office/OfficeUi.h"

#include "content/office/OfficeAnimations.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace OfficeUi {

// Text may shrink to half the asked size, rounded down: 60 gives 30, 45 gives 22.
Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment) {
    return UiParts::FittedLabel(rt, text, size, size / 2, color, alignment);
}

// The label starts empty and must exist before Localize, which is handed only the rectangle and
// the key.
Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, Color color, TextAnchor alignment) {
    Text& label = Label(rt, "", size, color, alignment);
    UiParts::Localize(rt, key);
    return label;
}

// An empty key leaves the icon alone in the middle, an empty icon centres the label, and an empty
// onClick is not subscribed.
Button& TextButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, const std::string& key, const std::function<void()>& onClick,
                   const std::string& icon) {
    RectTransform& rt = Area(name, parent, anchor, {0.5f, 0.5f}, position, size);
    Picture(rt, "Sprites/Button", color, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    if (onClick) button.onClick().Subscribe(onClick);
    // A button 150 high gets an icon of 82.5; from a height of 200 on, the cap of 110 holds.
    const float iconSize = std::min(size.y * 0.55f, 110.0f);
    if (!icon.empty()) {
        // Beside a label, the icon's left edge lies 34 inside the button: for 420 by 150, x is
        // -210 + 41.25 + 34 = -134.75.
        const float x = key.empty() ? 0 : -size.x / 2 + iconSize * 0.5f + 34;
        RectTransform& mark = Area("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 6}, {iconSize, iconSize});
        // The icon lets touches through, so that they land on the button's own picture.
        Picture(mark, "Icons/" + icon, Color::white).SetRaycastTarget(false);
    }
    if (!key.empty()) {
        // For 420 by 150 with an icon, inset is 132.5 and the label 257.5 wide, from -77.5 to 180:
        // 16 after the icon and 30 before the right edge.
        const float inset = icon.empty() ? 30 : iconSize + 50;
        // One line only: a long word shrinks rather than breaking (Japanese breaks between any letters).
        const int fontSize = static_cast<int>(std::min(size.y * 0.4f, 60.0f));
        RectTransform& text =
            Area("Label", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {icon.empty() ? 0 : inset / 2 - 15, 6},
                 {size.x - inset - 30, std::min(size.y - 30, fontSize * 1.35f)});
        LocalizedLabel(text, key, fontSize, Color::white);
    }
    return button;
}

Button& IconButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   float size, Color color, const std::string& icon, const std::function<void()>& onClick) {
    RectTransform& rt = Area(name, parent, anchor, {0.5f, 0.5f}, position, {size, size});
    Picture(rt, "Sprites/Circle", color);
    Button& button = rt.gameObject().AddComponent<Button>();
    if (onClick) button.onClick().Subscribe(onClick);
    RectTransform& mark = Area("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.55f, size * 0.55f});
    Picture(mark, "Icons/" + icon, Color::white).SetRaycastTarget(false);
    return button;
}

// The close button only calls onClose, so hiding the panel again is up to that callback.
GameObject& Panel(Transform& root, const std::string& name, const std::string& titleKey,
                  const std::function<void()>& onClose) {
    RectTransform& panel = Fill(name, root);
    panel.gameObject().AddComponent<CanvasGroup>();
    // The backdrop takes every touch, so nothing behind the panel reacts.
    Picture(panel, "Sprites/White", Color{0.08f, 0.12f, 0.22f, 0.55f});
    RectTransform& card = Area("Card", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {980, 1560});
    Picture(card, "Sprites/PanelShade", kCream, true);
    RectTransform& title = Area("Title", card, {0.5f, 1}, {0.5f, 1}, {0, -40}, {720, 130});
    LocalizedLabel(title, titleKey, 80, kInk);
    // The centre lies 90 left of and 100 below the card's top right corner, so the circle of 130
    // stays inside the card.
    IconButton("Close", card, {1, 1}, {-90, -100}, 130, kRed, "close", onClose);
    panel.gameObject().AddComponent<Animator>().SetController(OfficeAnimations::Panel());
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

} // namespace OfficeUi
