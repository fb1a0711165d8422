/*
 * Looks up scene objects by path and passes made-up touches to Input, keeping no state of its own,
 * so the caller has to pair each Down with an Up of the same finger.
 */
#include "shell/InterfaceTouch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Rect.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

GameObject* InterfaceTouch::Find(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : World::Get().activeScene().GetRootGameObjects()) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // A root of the right name that lacks the rest of the path does not end the search, since
        // a later root may share its name.
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

glm::vec2 InterfaceTouch::Centre(const GameObject& object) {
    const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
    return rect ? rect->worldRect().center() : glm::vec2(0);
}

bool InterfaceTouch::Pressable(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    // An object without a Button counts as pressable as soon as it is active in the hierarchy.
    const Button* button = object->GetComponent<Button>();
    return !button || button->IsInteractable();
}

void InterfaceTouch::Down(int64_t finger, glm::vec2 at) {
    Input::InjectTouch(finger, TouchPhase::Began, at);
}

void InterfaceTouch::Up(int64_t finger, glm::vec2 at) {
    Input::InjectTouch(finger, TouchPhase::Ended, at);
}
