/*
 * Builds and updates a row of page dots in a list the caller keeps. Rebuild gives every dot the
 * inactive picture, so Show has to follow it to mark a page; after that Show alone is enough for a
 * page change.
 */
#include "office/PageDots.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace PageDots {

void Rebuild(RectTransform& parent, std::vector<Ref<Image>>& dots, int count,
             const std::shared_ptr<Sprite>& inactiveDot, int firstNumber, Color color) {
    for (Ref<Image>& dot : dots)
        if (dot) Object::Destroy(dot->gameObject());
    dots.clear();
    for (int i = 0; i < count; ++i) {
        GameObject& object = GameObject::CreateWith<RectTransform>("dot" + std::to_string(firstNumber + i));
        auto& rt = static_cast<RectTransform&>(object.transform());
        rt.SetParent(&parent, false);
        Image& image = object.AddComponent<Image>();
        image.SetSprite(inactiveDot);
        image.SetColor(color);
        image.SetRaycastTarget(false);
        image.SetNativeSize();
        rt.SetLocalScale({1, 1, 1});
        rt.SetLocalPosition({static_cast<float>(i) * 50, 100, 0});
        dots.emplace_back(image);
    }
    parent.SetSizeDelta({50, 50});
    // The dots run rightward from the parent's origin, so the parent shifts left by half the row:
    // 5 dots span 0 to 200, and x = -100 brings them to -100 to 100.
    parent.SetLocalPosition({(1.0f - static_cast<float>(count)) * 25, -1050, 0});
}

// An index outside the list marks no dot.
void Show(const std::vector<Ref<Image>>& dots, int selected, const std::shared_ptr<Sprite>& activeDot,
          const std::shared_ptr<Sprite>& inactiveDot) {
    for (int i = 0; i < static_cast<int>(dots.size()); ++i)
        if (dots[i]) dots[i]->SetSprite(i == selected ? activeDot : inactiveDot);
}

} // namespace PageDots
