#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInputReceiver.h"

// A text box the player types into: pressing it focuses it (and turns on the platform's text input); typed
// text goes in at the caret up to the character limit; the placeholder shows while it is empty. Every change
// of the text raises onValueChanged; losing focus (or Enter in a single-line field) raises onEndEdit.
class InputField : public Selectable, public TextInputReceiver {
public:
    // Whether Enter ends the edit or starts a new line.
    enum class LineType { SingleLine, MultiLineNewline };

    InputField();
    // The text typed so far (UTF-8).
    const std::string& text() const { return text_; }
    // Replaces the text (cut to the character limit), raising onValueChanged when it changes.
    void SetText(const std::string& text);
    // Replaces the text without notifying.
    void SetTextWithoutNotify(const std::string& text);
    // Most characters the field takes (0: no limit).
    int characterLimit() const { return limit_; }
    // Sets the limit; the text is cut to it.
    void SetCharacterLimit(int limit);
    // Whether Enter ends the edit or starts a new line.
    LineType lineType() const { return lineType_; }
    // Sets what Enter does.
    void SetLineType(LineType type) { lineType_ = type; }
    // The label that shows the text.
    Text* textComponent() const { return text_component_.get(); }
    // Sets the label that shows the text.
    void SetTextComponent(Text* text);
    // What shows while the field is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    // Sets what shows while the field is empty.
    void SetPlaceholder(Graphic* placeholder) { placeholder_ = Ref<Graphic>(placeholder); }
    // Caret position as a number of characters from the start.
    int caretPosition() const { return caret_; }
    // Moves the caret (limited to the text).
    void SetCaretPosition(int position);
    // Colour of the caret.
    void SetCaretColor(Color color) { caretColor_ = color; }
    // Whether the field has the focus.
    bool isFocused() const { return focused_; }
    // Focuses the field (as pressing it does).
    void ActivateInputField();
    // Ends editing.
    void DeactivateInputField();
    // Raised with the new text on every change.
    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    // Raised with the text when editing ends.
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnTextInput(std::string_view text) override;
    void OnEditKey(EditKey key) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Change(std::u32string text, int caret);
    void ShowText();
    void UpdateCaret();
    std::u32string chars_;
    std::string text_;
    int limit_ = 0;
    LineType lineType_ = LineType::SingleLine;
    Ref<Text> text_component_;
    Ref<Graphic> placeholder_;
    Ref<Image> caretImage_;
    Color caretColor_{0.2f, 0.2f, 0.25f, 1};
    int caret_ = 0;
    bool focused_ = false;
    float blinkStart_ = 0;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};
