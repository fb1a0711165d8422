/*
 * Creates interface rectangles under a parent and puts pictures, labels and localization on them.
 * A caller first makes a rectangle, then passes it to the functions that add components to its
 * object.
 */
#include "content/ui/UiParts.h"

#include "content/sprites/GameSprites.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/TextLocalization.h"

namespace UiParts {

RectTransform& Rect(const std::string& name, Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    // Creating the object with a RectTransform is what makes the cast on the next line valid.
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    auto& rt = static_cast<RectTransform&>(object.transform());
    rt.SetParent(&parent, false);
    rt.Place(anchorMin, anchorMax, pivot, position, size);
    return rt;
}

RectTransform& Area(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size) {
    // Equal minimum and maximum anchors keep the size fixed when the parent is resized.
    return Rect(name, parent, anchor, anchor, pivot, position, size);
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
    // The sprite is looked up by name, so the name has to be one GameSprites knows.
    image.SetSprite(GameSprites::Get(sprite));
    image.SetColor(color);
    if (sliced) image.SetType(Image::Type::Sliced);
    return image;
}

Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment,
            FontStyle style, bool wrap) {
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFontStyle(style);
    label.SetHorizontalOverflow(wrap ? Text::HorizontalOverflow::Wrap : Text::HorizontalOverflow::Overflow);
    // Lets touches reach a button beneath its caption.
    label.SetRaycastTarget(false);
    return label;
}

Text& FittedLabel(RectTransform& rt, const std::string& text, int size, int minSize, Color color,
                  TextAnchor alignment, bool wrap) {
    Text& label = Label(rt, text, size, color, alignment, FontStyle::Bold, wrap);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(minSize);
    // The requested size is also the upper limit, so short text does not grow beyond it.
    label.SetResizeTextMaxSize(size);
    return label;
}

void Localize(RectTransform& rt, const std::string& key) {
    // This field takes the key, not the words to show.
    rt.gameObject().AddComponent<TextLocalization>().text = key;
}

} // namespace UiParts
