/*
 * Edits a line or block of text held as UTF-32 in chars_, with text_ as its UTF-8 copy for the
 * label and the events. Typed text, deletions and limit cuts go through Change, which updates both
 * copies and the caret before it notifies. Focus follows the event system's selection in both
 * directions: OnSelect and OnDeselect start and end the edit, and starting or ending it updates
 * the selection. LateUpdate then places and blinks the caret from the label's layout. The caret
 * counts code points and stays between 0 and the length of chars_.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kBlinkPeriod = 1.0f;
constexpr float kCaretWidth = 4.0f;

// Refuses the control characters below 0x20, DELETE and the range 0x80 to 0x9F. A line break
// passes only in a multi-line field; a tab never does.
bool Allowed(char32_t c, bool multiLine) {
    if (c == '\n') return multiLine;
    if (c == '\t') return false;
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0);
}
} // namespace

InputField::InputField() : Selectable(0) {}

void InputField::SetTextComponent(Text* text) {
    text_component_ = Ref<Text>(text);
    if (text) text->SetSupportRichText(false); // the player's text is shown as typed
    ShowText();
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means no limit.
    limit_ = std::max(0, limit);
    // The cut goes through Change, so it raises onValueChanged and pulls the caret back: with a
    // limit of 5, a caret at 7 ends at 5.
    if (limit_ > 0 && static_cast<int>(chars_.size()) > limit_) Change(chars_.substr(0, limit_), caret_);
}

void InputField::SetText(const std::string& text) {
    std::u32string chars;
    for (char32_t c : Utf8::Decode(text))
        if (Allowed(c, lineType_ == LineType::MultiLineNewline)) chars.push_back(c);
    if (limit_ > 0 && static_cast<int>(chars.size()) > limit_) chars.resize(limit_);
    Change(std::move(chars), static_cast<int>(chars.size()));
}

// Filters and cuts as SetText does but bypasses Change, so no event is raised. The caret goes to
// the end of the new text.
void InputField::SetTextWithoutNotify(const std::string& text) {
    chars_.clear();
    for (char32_t c : Utf8::Decode(text))
        if (Allowed(c, lineType_ == LineType::MultiLineNewline)) chars_.push_back(c);
    if (limit_ > 0 && static_cast<int>(chars_.size()) > limit_) chars_.resize(limit_);
    text_ = Utf8::Encode(chars_);
    caret_ = static_cast<int>(chars_.size());
    ShowText();
}

// Every field is up to date before the event goes out last, so a handler that reads text() or
// caretPosition() sees the new state. Setting equal text still moves the caret and refreshes the
// label, but raises nothing.
void InputField::Change(std::u32string chars, int caret) {
    bool changed = chars != chars_;
    chars_ = std::move(chars);
    text_ = Utf8::Encode(chars_);
    caret_ = std::clamp(caret, 0, static_cast<int>(chars_.size()));
    // Restarting the blink keeps the caret visible straight after an edit.
    blinkStart_ = Time::unscaledTime();
    ShowText();
    if (changed) onValueChanged_.Raise(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
    blinkStart_ = Time::unscaledTime();
}

void InputField::ShowText() {
    if (Text* t = text_component_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(chars_.empty());
}

// Inserts at the caret what passes the filter and still fits. Input that is empty after filtering
// and cutting returns early, leaving the caret and its blink alone.
void InputField::OnTextInput(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    std::u32string insert;
    for (char32_t c : Utf8::Decode(typed))
        if (Allowed(c, lineType_ == LineType::MultiLineNewline)) insert.push_back(c);
    if (limit_ > 0) {
        // With a limit of 10 and 8 characters present, room is 2, so only the first 2 of 5 new
        // ones go in. The max keeps room from going negative.
        int room = std::max(0, limit_ - static_cast<int>(chars_.size()));
        if (static_cast<int>(insert.size()) > room) insert.resize(room);
    }
    if (insert.empty()) return;
    std::u32string next = chars_;
    next.insert(static_cast<size_t>(caret_), insert);
    Change(std::move(next), caret_ + static_cast<int>(insert.size()));
}

void InputField::OnEditKey(EditKey key) {
    if (!focused_ || !IsInteractable()) return;
    std::u32string next = chars_;
    switch (key) {
    case EditKey::Backspace:
        if (caret_ > 0) {
            // Erases one code point, however many bytes it takes in UTF-8. At the start of the
            // text nothing happens and no event is raised.
            next.erase(static_cast<size_t>(caret_ - 1), 1);
            Change(std::move(next), caret_ - 1);
        }
        break;
    case EditKey::Delete:
        if (caret_ < static_cast<int>(chars_.size())) {
            next.erase(static_cast<size_t>(caret_), 1);
            Change(std::move(next), caret_);
        }
        break;
    case EditKey::Left:
        // Stepping past either end is harmless because SetCaretPosition clamps.
        SetCaretPosition(caret_ - 1);
        break;
    case EditKey::Right:
        SetCaretPosition(caret_ + 1);
        break;
    case EditKey::Home:
        SetCaretPosition(0);
        break;
    case EditKey::End:
        SetCaretPosition(static_cast<int>(chars_.size()));
        break;
    case EditKey::Enter:
        // The line break takes the path of typed text, so the character limit applies to it too.
        if (lineType_ == LineType::MultiLineNewline)
            OnTextInput("\n");
        else
            DeactivateInputField();
        break;
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // Selecting can lead back here through OnSelect. The focus check comes after it, so the setup
    // below is not repeated if a nested call has already done it.
    if (EventSystem::current().currentSelectedGameObject() != &gameObject())
        EventSystem::current().SetSelectedGameObject(&gameObject());
    if (focused_) return;
    focused_ = true;
    caret_ = static_cast<int>(chars_.size());
    blinkStart_ = Time::unscaledTime();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event and the deselection, because OnDeselect calls this method again;
    // the nested call then returns at once and onEndEdit is raised once per edit.
    focused_ = false;
    if (Image* caret = caretImage_.get()) caret->SetEnabled(false);
    onEndEdit_.Raise(text_);
    // Gives up the selection only if this object still holds it, so a selection that has moved on
    // to another object is left alone.
    if (EventSystem::current().currentSelectedGameObject() == &gameObject())
        EventSystem::current().SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    Text* label = text_component_.get();
    // Without focus or a label there is no caret to place.
    if (!focused_ || !label) return;
    // Put the caret at the character nearest to the press.
    const TextLayoutResult& layout = label->layout();
    float units = label->unitsPerPixel();
    glm::vec2 local = label->rectTransform().ScreenPointToLocalPoint(data.position);
    // Layout carets are in layout pixels from the lower-left corner of the label's box, so the
    // press is moved to that corner and divided by the interface units per pixel.
    glm::vec2 px = (local - label->rectTransform().rect().min()) / units;
    int best = caret_;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < layout.carets.size(); ++i) {
        const auto& c = layout.carets[i];
        float dy = std::abs(px.y - (c.baseline + layout.lineHeight * 0.3f));
        // Vertical distance counts four times so that the line is matched before the column: a
        // caret 20 pixels away on the pressed line costs 20, one directly above by 20 costs 80.
        // The 0.3 of a line height measures from a point above the baseline, not from the baseline
        // itself.
        float distance = std::abs(px.x - c.x) + dy * 4;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    SetCaretPosition(best);
}

// A field disabled during an edit ends it, so onEndEdit is raised then as well.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* label = text_component_.get();
    if (!label) return;
    if (!focused_) {
        if (Image* caret = caretImage_.get()) caret->SetEnabled(false);
        return;
    }
    // The caret image is made on first focus as a child of the label. It ignores pointers so that
    // it cannot catch presses meant for the field.
    if (!caretImage_) {
        GameObject& object = GameObject::CreateWith<RectTransform>("Caret");
        object.transform().SetParent(&label->transform(), false);
        Image& image = object.AddComponent<Image>();
        image.SetRaycastTarget(false);
        caretImage_ = Ref<Image>(image);
    }
    Image& caret = *caretImage_;
    const TextLayoutResult& layout = label->layout();
    float units = label->unitsPerPixel();
    RectTransform& rt = caret.rectTransform();
    Rect box = label->rectTransform().rect();
    // Keeps the index inside the caret list even if the layout has fewer entries than the text has
    // characters; an empty list places the caret at the box's corner.
    size_t index =
        std::min(static_cast<size_t>(caret_), layout.carets.empty() ? 0 : layout.carets.size() - 1);
    glm::vec2 at = layout.carets.empty() ? glm::vec2(0.0f)
                                         : glm::vec2(layout.carets[index].x, layout.carets[index].baseline);
    float height = layout.ascender * 1.15f * units;
    glm::vec2 pivot = label->rectTransform().pivot();
    rt.SetAnchors(pivot, pivot); // the label's pivot is its local origin
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({kCaretWidth, height});
    // The bar starts 0.2 ascender below the baseline and is 1.15 high: with an ascender of 20 and
    // 1 unit per pixel it runs from -4 to 19.
    rt.SetAnchoredPosition(box.min() + at * units + glm::vec2(0, -0.2f * layout.ascender * units));
    caret.SetColor(caretColor_);
    // Visible in the first half of each period since the last edit or move: 2.3 after it gives
    // 0.3, shown; 2.7 gives 0.7, hidden.
    bool on = std::fmod(Time::unscaledTime() - blinkStart_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
    caret.SetEnabled(on);
}
