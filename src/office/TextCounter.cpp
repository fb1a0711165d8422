/*
 * Keeps a length label and a submit button in step with a text input, once at start and then on
 * each change.
 */
#include "office/TextCounter.h"

#include <string>

#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void TextCounter::Start() {
    if (inputField) {
        // Read before the first update, which already prints it; later changes of the limit are
        // not followed.
        limit = inputField->characterLimit();
        inputField->onValueChanged().Subscribe(this, [this](const std::string&) { UpdateValue(); });
    }
    UpdateValue();
}

void TextCounter::OnDestroy() {
    if (inputField) inputField->onValueChanged().Unsubscribe(this);
}

void TextCounter::UpdateValue() {
    if (!inputField) return;
    // Characters, not bytes: a Cyrillic or Japanese message counts each letter once.
    size_t length = Utf8::Length(inputField->text());
    if (t) t->SetText(std::to_string(length) + "/" + std::to_string(limit));
    // Spaces count as characters, so a blank-looking input also enables the button.
    if (submitButton) submitButton->SetInteractable(length > 0);
}
