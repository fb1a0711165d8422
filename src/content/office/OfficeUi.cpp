#include "content/office/OfficeUi.h"

#include "content/office/OfficeAnimations.h"
#include "content/sprites/GameSprites.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/TextLocalization.h"

namespace OfficeUi {

RectTransform& Area(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    auto& rt = static_cast<RectTransform&>(object.transform());
    rt.SetParent(&parent, false);
    rt.Place(anchor, anchor, pivot, position, size);
    return rt;
}

RectTransform& Fill(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    auto& rt = static_cast<RectTransform&>(object.transform());
    rt.SetParent(&parent, false);
    rt.Stretch();
    return rt;
}

Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite(GameSprites::Get(sprite));
    image.SetColor(color);
    if (sliced) image.SetType(Image::Type::Sliced);
    return image;
}

Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment) {
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFontStyle(FontStyle::Bold);
    label.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(size / 2);
    label.SetResizeTextMaxSize(size);
    label.SetRaycastTarget(false);
    return label;
}

Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, Color color, TextAnchor alignment) {
    Text& label = Label(rt, "", size, color, alignment);
    rt.gameObject().AddComponent<TextLocalization>().text = key;
    return label;
}

Button& TextButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, const std::string& key, const std::function<void()>& onClick,
                   const std::string& icon) {
    RectTransform& rt = Area(name, parent, anchor, {0.5f, 0.5f}, position, size);
    Picture(rt, "Sprites/Button", color, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    if (onClick) button.onClick().Subscribe(onClick);
    const float iconSize = std::min(size.y * 0.55f, 110.0f);
    if (!icon.empty()) {
        const float x = key.empty() ? 0 : -size.x / 2 + iconSize * 0.5f + 34;
        RectTransform& mark = Area("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 6}, {iconSize, iconSize});
        Picture(mark, "Icons/" + icon, Color::white).SetRaycastTarget(false);
    }
    if (!key.empty()) {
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
    IconButton("Close", card, {1, 1}, {-90, -100}, 130, kRed, "close", onClose);
    panel.gameObject().AddComponent<Animator>().SetController(OfficeAnimations::Panel());
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

} // namespace OfficeUi
