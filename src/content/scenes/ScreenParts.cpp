/*
 * Assembles the shared pieces of the menu screens: labels, sounds, push buttons and windows with a
 * dimmed backdrop. The larger pieces are built from the smaller ones, so button captions and
 * window titles both go through the localized label. Callers get references or pointers to the
 * created parts and add behaviour, such as click handlers, themselves.
 */
#include "content/scenes/ScreenParts.h"

#include "content/sprites/GameSprites.h"
#include "office/ButtonPushScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/TextLocalization.h"

namespace ScreenParts {

Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment) {
    return UiParts::Label(rt, text, size, color, alignment, FontStyle::Bold, false);
}

// The key is looked up at once for the first text, then tied to the same rectangle. The size is
// the preferred one, and minSize is the limit for shrinking long translations.
Text& LocalizedLabel(RectTransform& rt, const std::string& key, int size, int minSize, Color color,
                     TextAnchor alignment) {
    Text& label = FittedLabel(rt, TextLocalization::Localized(key), size, minSize, color, alignment);
    UiParts::Localize(rt, key);
    return label;
}

// Stays silent until the caller plays it. Each call adds another source, so one object can carry
// several sounds.
AudioSource& Sound(GameObject& object, const char* clip) {
    auto& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(Resources::LoadAsset<AudioClip>(clip));
    return source;
}

PushButton MakeButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, Color color, const std::string& key, const std::string& icon) {
    RectTransform& rt = Area(name, parent, anchor, {0.5f, 0.5f}, position, size);
    Image& background = Picture(rt, "Sprites/Button", color, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&background);

    // The label (and icon) sit on one child that sinks while the button is held.
    RectTransform& face = Fill("Face", rt);
    const float iconSize = size.y * 0.46f;
    // A button 400 by 100 with an icon gets a 46 unit icon at 30, a label starting at 82 and 288
    // units of label width. Without an icon the label starts at 30 and is 340 wide.
    const float labelLeft = icon.empty() ? 30 : 36 + iconSize;
    if (!icon.empty()) {
        RectTransform& iconRect = Area("Icon", face, {0, 0.5f}, {0, 0.5f}, {30, 5}, {iconSize, iconSize});
        // The icon ignores touches so that they reach the button's background.
        Picture(iconRect, "Icons/" + icon, Color::white).SetRaycastTarget(false);
    }
    RectTransform& labelRect =
        Area("Label", face, {0, 0.5f}, {0, 0.5f}, {labelLeft, 5}, {size.x - labelLeft - 30, size.y - 40});
    // Rounded down: a height of 100 gives 36. Heights below 56 give a size under the minimum of 20
    // passed below.
    const int fontSize = static_cast<int>(size.y * 0.36f);
    // An empty key leaves the label blank and not localized, for callers that set the text through
    // the returned label.
    Text& label = key.empty()
                      ? FittedLabel(labelRect, "", fontSize, 20, Color::white, TextAnchor::MiddleCenter)
                      : LocalizedLabel(labelRect, key, fontSize, 20, Color::white, TextAnchor::MiddleCenter);

    auto& push = rt.gameObject().AddComponent<ButtonPushScript>();
    push.normalButtonSprite = GameSprites::Get("Sprites/Button");
    push.pushedButtonSprite = GameSprites::Get("Sprites/ButtonPressed");
    push.disabledButtonSprite = GameSprites::Get("Sprites/ButtonPressed");
    // Only the face is listed, since the icon and label are its children and move with it.
    push.objectsToOffset.emplace_back(face);
    return {&rt.gameObject(), &button, &push, &label};
}

// The canvas group sits on the root, so it covers backdrop and card together. cardY shifts the
// card from the centre, and an empty titleKey leaves out the heading. The window is returned still
// active.
GameObject& Window(Transform& root, const std::string& name, const std::string& titleKey, Color accent,
                   glm::vec2 cardSize, float cardY) {
    RectTransform& window = Fill(name, root);
    window.gameObject().AddComponent<CanvasGroup>();
    Picture(window, "Sprites/White", Color{0, 0, 0, 0.5f});
    RectTransform& panel = Area("Panel", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, cardY}, cardSize);
    Picture(panel, "Sprites/PanelShade", kCream, true).SetRaycastTarget(false);
    if (!titleKey.empty()) {
        RectTransform& heading =
            Area("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -50}, {cardSize.x - 100, 120});
        LocalizedLabel(heading, titleKey, 76, 36, accent, TextAnchor::MiddleCenter);
    }
    return window.gameObject();
}

} // namespace ScreenParts
