#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class Image;
class RectTransform;
class Sprite;

// The row of page dots under a paged office screen (board, upgrades, garage, shop): one dot per page, 50
// apart, the row centred under the screen.
namespace PageDots {
// Destroys the dots in `dots` and puts there `count` new ones named "dot" + (firstNumber + index) under
// `parent`, each showing `inactiveDot` at its native size at (index × 50, 100); the parent gets the size 50 ×
// 50 and the place ((1 − count) × 25, −1050), so the row is centred. The dots are tinted `color`.
void Rebuild(RectTransform& parent, std::vector<Ref<Image>>& dots, int count,
             const std::shared_ptr<Sprite>& inactiveDot, int firstNumber, Color color = Color::white);
// Gives dot `selected` the active picture and every other dot the inactive one.
void Show(const std::vector<Ref<Image>>& dots, int selected, const std::shared_ptr<Sprite>& activeDot,
          const std::shared_ptr<Sprite>& inactiveDot);
} // namespace PageDots
