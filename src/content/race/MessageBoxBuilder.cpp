/*
 * Builds the message box as a root that carries the script and, inside it, a window layer that is
 * switched on and off. The script receives the layer, its text and its animator, and the OK button
 * calls back into the script to close the box.
 */
#include "content/race/MessageBoxBuilder.h"

#include "content/race/RaceScreenAnimations.h"
#include "content/ui/UiKit.h"
#include "office/SimpleMessageScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace MessageBoxBuilder {

using namespace UiKit;

SimpleMessageScript& Build(Transform& canvasRoot) {
    RectTransform& root = Fill("SimpleMessage", canvasRoot);
    GameObject& layer = Window(root, "MessageCanvas", "", kInk, {860, 640});
    // The result is dereferenced unchecked, so this relies on Window naming its card "Panel".
    Transform& panel = *layer.transform().Find("Panel");
    RectTransform& textRect = Box("Text", panel, {0.5f, 1}, {0.5f, 1}, {0, -60}, {740, 360});
    Text& text = Label(textRect, "", 48, kInk, TextAnchor::MiddleCenter, {.minSize = 26});
    PushButton ok = SinkingButton("Button", panel, {0.5f, 0}, {0, 120}, {440, 150}, kGreen, "OK");
    // The box opens over a paused race, so its animation runs on real time.
    auto& animator = layer.AddComponent<Animator>();
    animator.SetController(RaceScreenAnimations::SimpleMessage());
    animator.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    // Only the layer is switched off; the root with the script stays active.
    layer.SetActive(false);

    auto& box = root.gameObject().AddComponent<SimpleMessageScript>();
    box.messageCanvas = layer;
    box.messageText = text;
    box.messageAnimator = animator;
    // The click handler outlives this function, so it holds a Ref and checks it.
    Ref<SimpleMessageScript> boxRef = box;
    ok.button->onClick().Subscribe([boxRef] {
        if (boxRef) boxRef->HideMessage();
    });
    return box;
}

} // namespace MessageBoxBuilder
