#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

class Button;
class Image;
class Sprite;
class Transform;

// A button that visibly sinks while it is pressed: its picture changes to the pushed one and its label (and
// whatever else is listed) moves down, and it has three looks: normal, pressed and disabled.
class ButtonPushScript : public Behaviour, public PointerHandler {
public:
    ButtonPushScript();
    // Finds the button and the picture on its object and remembers where the sinking objects rest.
    void Awake() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // Normal picture, usable.
    void EnableButton();
    // Normal picture, not usable (a button that simply cannot be pressed yet).
    void DisableGreenButton();
    // The disabled picture, not usable (a button whose action is out of reach).
    void DisableRedButton();

    // The three pictures; set on the scene object.
    std::shared_ptr<Sprite> normalButtonSprite;
    std::shared_ptr<Sprite> pushedButtonSprite;
    std::shared_ptr<Sprite> disabledButtonSprite;
    // The button on the same object.
    Ref<Button> button;
    // Children that sink while the button is held, such as its label; set on the scene object.
    std::vector<Ref<Transform>> objectsToOffset;
    // Their local positions when the button was created.
    std::vector<glm::vec3> originalPositions;
    // How far they sink, in interface units.
    int yOffset = 10;

private:
    bool Usable() const;
    void ShowSprite(const std::shared_ptr<Sprite>& sprite);
    Ref<Image> image;
};
