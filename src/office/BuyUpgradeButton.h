#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class ButtonPushScript;
class GameObject;
class Image;

// The buy button of the upgrade screens and the shop, with its looks: usable, green or red disabled,
// transparent when the purchase is out of reach, and the "need more money" notice.
class BuyUpgradeButton : public Behaviour {
public:
    // The pressable button on the same object.
    Ref<ButtonPushScript> bps;
    // The button's image.
    Ref<Image> image;
    // The coin icon beside the price.
    Ref<Image> coin;
    // The notice shown when the money is short.
    Ref<GameObject> needMoreGold;
    // Colours of the opaque and the transparent look.
    Color activeColor = Color::white;
    Color inactiveColor{1, 1, 1, 128.0f / 255.0f};

    // Takes the pressable button and image of its object when the scene did not set them.
    void Awake() override;
    // Usable or not (green or red disabled look), transparent or opaque, with or without the money notice.
    void SetActiveStatus(bool active, bool green, bool transp, bool moreGold);
    // Shows or hides the button's object.
    void SetVisible(bool s);
};
