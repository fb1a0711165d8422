#pragma once
#include "content/ui/UiKit.h"

class Button;
class FillBar;
class GameObject;
class RectTransform;
class Text;
class UpgradePreviewScript;

// The layout the garage and the shop share: the car's name and the stored tofu, its picture between arrows
// with the page dots, and a card with its four values.
class CarPagedCanvas;

namespace CarPanelLayout {
// The parts of the shared layout.
struct Parts {
    UiKit::PagePanel panel;
    Text* vehicleName = nullptr;
    Text* playerTofu = nullptr;
    UpgradePreviewScript* currPreview = nullptr;
    UpgradePreviewScript* prevPreview = nullptr;
    Button* leftArrow = nullptr;
    Button* rightArrow = nullptr;
    RectTransform* dotsParent = nullptr;
    // The card with the values (the shop's `vehicleStats`).
    GameObject* stats = nullptr;
    Text* speed = nullptr;
    Text* acceleration = nullptr;
    Text* control = nullptr;
    Text* weight = nullptr;
    FillBar* speedBar = nullptr;
    FillBar* accelerationBar = nullptr;
    FillBar* controlBar = nullptr;
    FillBar* weightBar = nullptr;
};
// Builds the shared layout on a new panel named `name` with the title `titleKey`.
Parts Build(Transform* parent, const std::string& name, const std::string& titleKey, const std::string& icon);
// Hands the layout's labels, bars, pictures, arrows and dots to the garage's or the shop's screen and binds
// the arrows to its paging.
void Wire(const Parts& layout, CarPagedCanvas& screen);
// Where the buttons under the values start, below the top of the page.
inline constexpr float kButtonsTop = 1300;
} // namespace CarPanelLayout
