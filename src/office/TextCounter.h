#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Button;
class InputField;
class Text;

// The character counter under a text input: shows "length/limit" and lets the submit button be pressed only
// while the input holds some text.
class TextCounter : public Behaviour {
public:
    // Reads the input's character limit, follows its changes and shows the count.
    void Start() override;
    // Stops following the input.
    void OnDestroy() override;
    // Shows the current length and enables or disables the submit button.
    void UpdateValue();

    // The text input it counts; set on the scene object.
    Ref<InputField> inputField;
    // The button that sends the input; set on the scene object.
    Ref<Button> submitButton;
    // The input's character limit, read when the counter starts.
    int limit = 0;
    // The counter's own label; set on the scene object.
    Ref<Text> t;
};
