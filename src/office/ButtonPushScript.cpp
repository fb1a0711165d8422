/*
 * Swaps a button's picture and shifts a list of objects while it is pressed, then puts both back
 * on release. Awake records the resting positions from which both pointer handlers work, so it
 * must run before a press can move anything. The handlers act only while the button is
 * interactable, a state the enable and disable methods set together with the picture.
 */
#include "office/ButtonPushScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

ButtonPushScript::ButtonPushScript() : PointerHandler(kPointerDown | kPointerUp) {}

void ButtonPushScript::Awake() {
    button = GetComponent<Button>();
    image = GetComponent<Image>();
    originalPositions.clear();
    // A null object still gets an entry, so the same index means the same object in both lists.
    for (const Ref<Transform>& object : objectsToOffset)
        originalPositions.push_back(object ? object->localPosition() : glm::vec3(0.0f));
}

bool ButtonPushScript::Usable() const {
    return button && button->IsInteractable();
}

void ButtonPushScript::ShowSprite(const std::shared_ptr<Sprite>& sprite) {
    if (image && sprite) image->SetSprite(sprite);
}

void ButtonPushScript::OnPointerDown(PointerEventData&) {
    if (!Usable()) return;
    ShowSprite(pushedButtonSprite);
    // Offsets start from the recorded rest, not the current position, so repeated presses do not
    // add up: y 4 with yOffset 10 gives -6 every time.
    for (size_t i = 0; i < objectsToOffset.size() && i < originalPositions.size(); ++i)
        if (Transform* object = objectsToOffset[i].get())
            object->SetLocalPosition(originalPositions[i] - glm::vec3(0, static_cast<float>(yOffset), 0));
}

void ButtonPushScript::OnPointerUp(PointerEventData&) {
    if (!Usable()) return;
    ShowSprite(normalButtonSprite);
    for (size_t i = 0; i < objectsToOffset.size() && i < originalPositions.size(); ++i)
        if (Transform* object = objectsToOffset[i].get()) object->SetLocalPosition(originalPositions[i]);
}

void ButtonPushScript::EnableButton() {
    ShowSprite(normalButtonSprite);
    if (button) button->SetInteractable(true);
}

void ButtonPushScript::DisableGreenButton() {
    ShowSprite(normalButtonSprite);
    if (button) button->SetInteractable(false);
}

void ButtonPushScript::DisableRedButton() {
    ShowSprite(disabledButtonSprite);
    if (button) button->SetInteractable(false);
}
