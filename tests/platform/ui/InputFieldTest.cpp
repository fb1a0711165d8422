/*
 * Tests a text field from focus through typing to the end of an edit. Input goes the way a
 * device's would: text, keys and pointers are submitted to the event system and a frame is run to
 * deliver them to the focused field. The fixture collects every announced change, so the tests can
 * check both the text and how often listeners were told.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
using Key = TextInputReceiver::EditKey;

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        Image& box = MakeImage("field", canvas.transform(), {0, 0}, {600, 120});
        field = &box.gameObject().AddComponent<InputField>();
        // Anchored to all sides of the box with a size of -20, so the label is 580 by 100 inside
        // the 600 by 120 field.
        RectTransform& label =
            MakeRect("text", box.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
        Text& text = label.gameObject().AddComponent<Text>();
        RectTransform& hint =
            MakeRect("hint", box.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
        placeholder = &hint.gameObject().AddComponent<Text>();
        placeholder->SetText("Type here");
        field->SetTextComponent(&text);
        field->SetPlaceholder(placeholder);
        field->SetCharacterLimit(5);
        // Subscribed after the field is set up, so `changes` starts with what the test itself
        // does.
        field->onValueChanged().Subscribe([this](const std::string& value) { changes.push_back(value); });
        Engine::Frame();
    }
    void Type(const std::string& text) {
        EventSystem::current().SubmitText(text);
        Engine::Frame();
    }
    void Press(Key key) {
        EventSystem::current().SubmitKey(key);
        Engine::Frame();
    }
    InputField* field = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
};
} // namespace

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsToTheCharacterLimit) {
    Type("abc");
    EXPECT_EQ(field->text(), ""); // not focused yet
    EXPECT_FALSE(EventSystem::current().textInputActive());

    // The field lies at the centre of the canvas, which is this screen point. Down and up within
    // one frame count as a click.
    EventSystem::current().SubmitPointer(1, {540, 960}, EventSystem::Phase::Began);
    EventSystem::current().SubmitPointer(1, {540, 960}, EventSystem::Phase::Ended);
    Engine::Frame();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(EventSystem::current().textInputActive());

    Type("Žlu");      // characters, not bytes, count against the limit
    // Three characters are in, so two more fit: ť and k go in, the line break and tab between them
    // take no room, and ů and ň are dropped.
    Type("ť\n\tkůň"); // line breaks and tabs do not go into a single-line field
    EXPECT_EQ(field->text(), "Žluťk");
    EXPECT_EQ(Utf8::Length(field->text()), 5u);
    // One announcement per submitted text, not per character, and none for the "abc" typed before
    // focus.
    EXPECT_EQ(changes, (std::vector<std::string>{"Žlu", "Žluťk"}));
    EXPECT_FALSE(placeholder->enabled());

    Type("x"); // full: nothing changes, nothing is announced
    EXPECT_EQ(changes.size(), 2u);

    Press(Key::Left);
    Press(Key::Backspace); // removes the ť before the caret
    EXPECT_EQ(field->text(), "Žluk");
    // The caret stayed where the letter was removed, so the y goes before the k and not at the
    // end.
    Type("y");
    EXPECT_EQ(field->text(), "Žluyk");
    EXPECT_EQ(changes.back(), "Žluyk");

    // Text set by code is cut to the limit as typed text is.
    field->SetText("longer than five");
    EXPECT_EQ(field->text(), "longe");
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
    // Clearing by code is announced to listeners too.
    EXPECT_EQ(changes.back(), "");
}

TEST_F(InputFieldTest, EnterEndsASingleLineEditAndBreaksTheLineOfAMultiLineField) {
    std::vector<std::string> ended;
    // The handler keeps a reference to the local `ended`, so it must be removed before this test
    // returns.
    field->onEndEdit().Subscribe([&](const std::string& value) { ended.push_back(value); });
    // A limit of 0 means no limit; the seven characters of "one\ntwo" would not fit the fixture's
    // five.
    field->SetCharacterLimit(0);
    field->ActivateInputField();
    Type("one");
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"one"}));

    field->SetLineType(InputField::LineType::MultiLineNewline);
    field->ActivateInputField();
    // The earlier text is kept and the caret is at its end after activation, so the break follows
    // "one".
    Press(Key::Enter);
    Type("two");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "one\ntwo");
    EXPECT_EQ(field->textComponent()->layout().lineCount, 2);
    field->onEndEdit().Clear(); // the still focused field ends its edit when the fixture tears it down
}
