#pragma once
#include <string_view>

// Mixed into a component that takes typed text while its object is selected (input fields).
class TextInputReceiver {
public:
    // Editing keys, from the keyboard.
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };
    virtual ~TextInputReceiver() = default;
    // Text typed (UTF-8, from the platform's text input).
    virtual void OnTextInput(std::string_view text) = 0;
    // An editing key was pressed.
    virtual void OnEditKey(EditKey key) = 0;
};
