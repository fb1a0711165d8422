#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class GameObject;
class Text;

// The modal message box of a scene, reachable from anywhere: a layer over the screen with a text and a
// button that closes it. Callers that must wait for the player poll whether the message layer is shown.
class SimpleMessageScript : public Behaviour {
public:
    // Becomes the scene's box unless a live one exists already.
    void Awake() override;
    // A box leaving with its scene hands the place to the next scene's box.
    void OnDestroy() override;

    // Shows the box with this text (a localization table's line-break marks become line breaks) and plays
    // its "ShowSimpleMessage" state; without a box in the scene the text goes to the log instead.
    static void ShowMessage(const std::string& message);
    // Closes the box (its button calls this): the click sound, then the layer is hidden.
    void HideMessage();
    // Whether the message layer is shown (the player has not closed it yet).
    bool IsShown() const;

    // The message layer; set on the scene object.
    Ref<GameObject> messageCanvas;
    // The label of the message; set on the scene object.
    Ref<Text> messageText;
    // The layer's animator with the state "ShowSimpleMessage"; set on the scene object.
    Ref<Animator> messageAnimator;

    // The box of the current scene.
    static inline Ref<SimpleMessageScript> instance;
    // Restores the class-construction state (tests).
    static void ResetStatics();
};
